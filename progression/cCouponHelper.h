#pragma once
// Coupon redemption and the queue of verified coupon rewards: a plain object that
// the SDK manager creates at its creation and keeps in Main::CouponHelper. The
// behaviour is built on this.
class cCouponHelper {
public:
    cCouponHelper() = default;
};
