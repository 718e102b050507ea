#pragma once
// Right-to-left: whether the system writes right to left (a bidirectional
// system) and a control's bidirectional mode. A control reads right to left
// only on a bidirectional system; everywhere else its mode changes nothing.
#include <optional>

#include "platform/rtl/alignment.h"
#include "platform/rtl/typeinfo.h"

enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
LT_ENUM_INFO(TBiDiMode, bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly)

// True where the user's locale writes right to left, unless set otherwise.
bool BiDiSystem();
// Sets the answer for the whole process (tests); nullopt goes back to the
// locale's.
void SetBiDiSystem(std::optional<bool> Value);

// Holds a forced answer while alive and puts the previous one back.
class TForcedBiDiSystem {
public:
    explicit TForcedBiDiSystem(bool Value);
    ~TForcedBiDiSystem();
    TForcedBiDiSystem(const TForcedBiDiSystem&) = delete;
    TForcedBiDiSystem& operator=(const TForcedBiDiSystem&) = delete;

private:
    std::optional<bool> FPrevious;
};

// What a mode means on this system: text read right to left, alignment
// and sides mirrored, the vertical scroll bar on the left.
bool RightToLeftReading(TBiDiMode Mode);
bool RightToLeftAlignment(TBiDiMode Mode);
bool RightToLeftScrollBar(TBiDiMode Mode);

// Left and right alignment swapped (centre stays).
TAlignment MirroredAlignment(TAlignment Value);
