#pragma once
// The stateless curve families behind Easing. Sinusoidal and Elastic are not reachable from
// scene data; code may call them directly.

namespace Velmora::Tween {

struct Quadratic {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
};

struct Cubic {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
};

struct Quartic {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
};

struct Quintic {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
};

struct Sinusoidal {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
};

// Ends are snapped: In(0) and InOut(0) are exactly 0, Out(1) and InOut(1) exactly 1.
struct Exponential {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
};

struct Circular {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
};

// Amplitude 1, period 0.4. In and Out snap their ends; InOut does not (about -2^-11 at 0).
struct Elastic {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
};

struct Back {
    // Overshoot of In and Out, and of InOut (1.70158 * 1.525 as a float).
    static constexpr float s = 1.70158f;
    static constexpr float s2 = 2.5949094295501709f;
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
};

struct Bounce {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
};

}  // namespace Velmora::Tween
