#pragma once
// A listener that the time manager calls once when the game starts and again every
// time the application returns from the background, so that state that depends on
// wall-clock time (chest timers and the like) is brought up to date.
//
// Implementers are scene components: the time manager holds them through weak
// handles, so a destroyed listener is simply no longer called.
class IResumeGame {
public:
    virtual ~IResumeGame() = default;
    // Brings time-based state up to date.
    virtual void ResumeGame() = 0;
    // Registers this listener with the time manager.
    virtual void RegisterResumeComponent() = 0;
};
