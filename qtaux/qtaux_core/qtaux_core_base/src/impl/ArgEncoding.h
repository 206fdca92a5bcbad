#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace qtaux_core_base_impl {

// Size of a tag and the signed 32-bit length or count that follows it.
constexpr qint64 kLengthHeaderSize = 5;

// End of the item whose tag stands at p, for an encoding that must end at limit; -1 when the
// tag is rejected or the item does not fit. For a nested list this checks only its length:
// the caller checks the nested bytes themselves.
qint64 itemEnd(const char *data, qint64 p, qint64 limit);

// Checks the size bytes at data as a whole encoding, nested lists included, and gives the
// number of its top-level items (their starts appended to *offsets unless null); -1 when the
// bytes are not a valid encoding.
qint64 checkEncoding(const char *data, qint64 size, QList<qint64> *offsets);

// Width of one element of the tags whose payload is a count (or byte length) followed by that
// many elements; 0 for every other tag.
int elementWidth(qint8 tag);

// Readers of the payload of one checked item that carries the tag of the type read.
void readPayload(const char *payload, bool *out);
void readPayload(const char *payload, qint8 *out);
void readPayload(const char *payload, qint16 *out);
void readPayload(const char *payload, quint16 *out);
void readPayload(const char *payload, qint32 *out);
void readPayload(const char *payload, quint32 *out);
void readPayload(const char *payload, qint64 *out);
void readPayload(const char *payload, double *out);
void readPayload(const char *payload, QList<qint8> *out);
void readPayload(const char *payload, QList<qint16> *out);
void readPayload(const char *payload, QList<quint16> *out);
void readPayload(const char *payload, QList<qint64> *out);
void readPayload(const char *payload, QString *out);
void readPayload(const char *payload, QStringList *out);
void readPayload(const char *payload, QSize *out);

// The bytes of the checked ByteArray or nested list item whose length field starts at offset
// payload of bytes: shared with bytes, without a copy, when the item is most of their block and
// ends where they end; a copy otherwise.
QByteArray lengthPrefixedBytes(const QByteArray &bytes, qint64 payload);

}  // namespace qtaux_core_base_impl
