#pragma once

#include "SvgIcon.h"

namespace mstyle_impl {

// The style's check mark, ":/mstyle_impl/check-mark.svg", loaded on first use and kept until
// exit.
const SvgIcon &checkMarkIcon();

}  // namespace mstyle_impl
