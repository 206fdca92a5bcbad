/*
 * Turns a DiscussionChart into nested argument lists and back. The outer list holds the room id
 * and the top-level ids directly, while each of the two maps is first written by its own overload
 * and then put in as one byte array. Reading takes the items in exactly the order of writing, so a
 * change in one direction needs the same change in the other. A chart is returned with content
 * only when both inner maps and the outer reader came through without error.
 */
#include "DiscussionChartSerializer.h"

#include <QDebug>

#include "ArgList.h"
#include "ArgReader.h"

QByteArray DiscussionChartSerializer::toByteArray(const DiscussionChart &chart) {
  if (chart.isNull()) {
    return QByteArray();
  }
  ArgList args;
  args.addInt64(chart.roomId());
  args.addInt64List(chart.topLevelTextMessageIds().list());
  args.addByteArray(toByteArray(chart.replyIdsByParentId()));
  args.addByteArray(toByteArray(chart.createdUtcMillisByTextMessageId()));
  return args.toByteArray();
}

QByteArray DiscussionChartSerializer::toByteArray(
    const DiscussionChart::ReplyIdsByParentId &replyIdsByParentId) {
  ArgList args;
  // Keys and values follow each other flat, with no count in front: {5: [7, 9]} becomes the two
  // items 5 and [7, 9].
  for (auto it = replyIdsByParentId.cbegin(); it != replyIdsByParentId.cend(); ++it) {
    args.addInt64(it.key());
    args.addInt64List(it.value().list());
  }
  return args.toByteArray();
}

QByteArray DiscussionChartSerializer::toByteArray(
    const DiscussionChart::CreatedUtcMillisByTextMessageId &createdUtcMillisByTextMessageId) {
  ArgList args;
  for (auto it = createdUtcMillisByTextMessageId.cbegin();
       it != createdUtcMillisByTextMessageId.cend(); ++it) {
    args.addInt64(it.key());
    args.addInt64(it.value());
  }
  return args.toByteArray();
}

DiscussionChart DiscussionChartSerializer::fromByteArray(const QByteArray &bytes) {
  if (bytes.isEmpty()) {
    return DiscussionChart();
  }
  ArgReader reader(bytes);
  const qint64 roomId = reader.readInt64();
  const FlatSet<qint64> topLevelTextMessageIds(reader.readInt64List());
  DiscussionChart::ReplyIdsByParentId replyIdsByParentId;
  // The inner map is read by a reader of its own, whose errors don't show in the outer reader, so
  // the result has to be checked here.
  if (!fromByteArray(reader.readByteArray(), &replyIdsByParentId)) {
    return DiscussionChart();
  }
  DiscussionChart::CreatedUtcMillisByTextMessageId createdUtcMillisByTextMessageId;
  if (!fromByteArray(reader.readByteArray(), &createdUtcMillisByTextMessageId)) {
    return DiscussionChart();
  }
  // The outer reader is asked only once, after its last item, so nothing read above may leave the
  // method before this check.
  if (reader.hasError()) {
    qCritical().noquote() << reader.errorText();
    return DiscussionChart();
  }
  return DiscussionChart(roomId, topLevelTextMessageIds, replyIdsByParentId,
                         createdUtcMillisByTextMessageId);
}

bool DiscussionChartSerializer::fromByteArray(const QByteArray &bytes,
                                              DiscussionChart::ReplyIdsByParentId *out) {
  ArgReader reader(bytes);
  // Collected in a local map because an error may show only after some pairs have been inserted.
  DiscussionChart::ReplyIdsByParentId map;
  while (reader.hasNext()) {
    const qint64 parentId = reader.readInt64();
    // FlatSet sorts and strips repeats, so the ids needn't be ascending in the bytes.
    const FlatSet<qint64> replyIds(reader.readInt64List());
    map.insert(parentId, replyIds);
  }
  if (reader.hasError()) {
    qCritical().noquote() << reader.errorText();
    return false;
  }
  *out = map;
  return true;
}

bool DiscussionChartSerializer::fromByteArray(
    const QByteArray &bytes, DiscussionChart::CreatedUtcMillisByTextMessageId *out) {
  ArgReader reader(bytes);
  DiscussionChart::CreatedUtcMillisByTextMessageId map;
  while (reader.hasNext()) {
    const qint64 textMessageId = reader.readInt64();
    const qint64 createdUtcMillis = reader.readInt64();
    map.insert(textMessageId, createdUtcMillis);
  }
  if (reader.hasError()) {
    qCritical().noquote() << reader.errorText();
    return false;
  }
  *out = map;
  return true;
}
