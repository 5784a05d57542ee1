#pragma once
// The publisher's Double Day activity: its start and end, read from the activity record's
// "StartTime" and "EndTime". Before the activity data has arrived both are the zero date, so the
// activity window is closed. One instance for the run (TessarSingleton<TessarDoubleDayData>).
#include "engine/utilities/DateTime.h"

class TessarDoubleDayData {
public:
    engine::DateTime StartTime;
    engine::DateTime EndTime;
};
