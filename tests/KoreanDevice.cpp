// Every test program runs as on a Korean device, the game's first language, whatever the test machine's
// locale: a store built from the tables starts in Korean unless a test chooses otherwise. Tests of the
// language detection set the variables themselves.

#include <stdlib.h>

namespace {
[[maybe_unused]] const bool kKoreanDevice = (::setenv("LC_ALL", "ko_KR.UTF-8", 1), true);
}  // namespace
