#pragma once
// The bounds that real content keeps: the set library's checks, the tuning table's scene-value
// rules and the remote app configuration refuse what lies beyond them, so that every length,
// target and position the race computes with stays far inside an int and a float's exact range.
struct cContentBounds {
    // Units of track a race may target (the tuning's m_nTargetTrackLength, remote "tTL"). A
    // race of the default 1100 takes 35 to 50 s; 20000 would take some 10 minutes.
    static constexpr int MAX_TRACK_LENGTH = 20000;
    // Coins a race's track may target (m_nTargetCoinCount, remote "tCC"; 250 by default).
    static constexpr int MAX_COIN_TARGET = 10000;
    // The multipliers of those targets: the race types' (marathon 1.5, survival 0.5 by default)
    // and the gold crown's coins (2).
    static constexpr float MAX_TARGET_MULTIPLIER = 10;
    // The length of one set (the longest shipped set is 116).
    static constexpr int MAX_SET_LENGTH = 1000;
    // An object's offset from its set's centre and its scale, on each axis (the shipped sets
    // stay within 48 along the track and 14 beside it).
    static constexpr float MAX_SET_OFFSET = 1000;
    // The seconds of an infinite-mode run (60 shipped).
    static constexpr int MAX_RACE_SECONDS = 3600;
};
