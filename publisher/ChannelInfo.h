#pragma once
// What the distribution channel of the running app switches on or off.
// One instance for the run, created on first use.
class ChannelInfo {
public:
    static ChannelInfo& INSTANCE();

    // Whether the channel switches the vitality (energy) system off.
    bool IS_Remove_Vitalitys() const { return m_IsRemoveVitalitys; }
    // Set by the channel set-up of an edition that has no vitality system (none in this build).
    void SetRemoveVitalitys(bool removed) { m_IsRemoveVitalitys = removed; }

private:
    ChannelInfo() = default;
    bool m_IsRemoveVitalitys = false;
};
