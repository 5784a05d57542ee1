/*
 * Holds the one ChannelInfo, built on the first INSTANCE call and shared by later callers.
 */
#include "publisher/ChannelInfo.h"

ChannelInfo& ChannelInfo::INSTANCE() {
    static ChannelInfo instance;
    return instance;
}
