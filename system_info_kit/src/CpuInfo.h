#pragma once

#include <QString>

// The processor the program runs on.
struct CpuInfo {
  CpuInfo() = default;
  CpuInfo(const QString &processorName, bool isProcessBinaryTranslated)
      : m_isNull(false),
        m_processorName(processorName),
        m_isProcessBinaryTranslated(isProcessBinaryTranslated) {}

  bool operator==(const CpuInfo &other) const = default;

  bool m_isNull = true;
  QString m_processorName;
  // Whether the processor runs this program translated from another instruction set.
  bool m_isProcessBinaryTranslated = false;
};

// Read now, on the calling thread; null, without a message, when the processor's name is not
// known.
CpuInfo fetchCpuInfo();
