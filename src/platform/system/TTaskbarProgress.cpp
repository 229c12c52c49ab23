#include "platform/system/TTaskbarProgress.h"

#include <algorithm>

void TTaskbarProgress::SetActive(bool on)
{
    if (FActive == on)
        return;
    FActive = on;
    emit changed();
}

void TTaskbarProgress::SetPosition(int value)
{
    value = std::clamp(value, 0, FMax);
    if (FPosition == value)
        return;
    FPosition = value;
    emit changed();
}

void TTaskbarProgress::SetMax(int value)
{
    value = std::max(value, 0);
    if (FMax == value)
        return;
    FMax = value;
    FPosition = std::min(FPosition, FMax);
    emit changed();
}
