#pragma once
// The publisher's school-opening quiz: how many of its questions the player answered right.
// One instance for the run (TessarSingleton<TessarSchoolOpenData>); 0 until the quiz was taken.
class TessarSchoolOpenData {
public:
    int positiveAnswer = 0;
};
