/*
 * Pairs method values with their words and finds a word by its value. The views point at string
 * literals, which last as long as the program.
 */
#pragma once

#include <QString>
#include <QStringView>

#include "HttpRequestMethod.h"

namespace http_server_core_impl {

struct MethodWord {
  HttpRequestMethod::Value value;
  QStringView word;
};

// In table order: the request-line reader tries them in this order.
inline constexpr MethodWord kMethodWords[] = {
    {HttpRequestMethod::Get, u"Get"},         {HttpRequestMethod::Head, u"Head"},
    {HttpRequestMethod::Post, u"Post"},       {HttpRequestMethod::Put, u"Put"},
    {HttpRequestMethod::Delete, u"Delete"},   {HttpRequestMethod::Connect, u"Connect"},
    {HttpRequestMethod::Options, u"Options"}, {HttpRequestMethod::Trace, u"Trace"},
    {HttpRequestMethod::Patch, u"Patch"},
};

inline QString methodWord(HttpRequestMethod::Value value) {
  for (const MethodWord &entry : kMethodWords) {
    if (entry.value == value) {
      return entry.word.toString();
    }
  }
  // A value outside the table comes back as its decimal number, so a caller gets some text for it
  // too.
  return QString::number(int(value));
}

}  // namespace http_server_core_impl
