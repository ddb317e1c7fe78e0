#pragma once

#include <QDate>
#include <QtGlobal>

namespace tekvora::demo {

/// A small random source that gives the same numbers on every machine and library (splitmix64), so the
/// demo data depend on the seed alone. Each crew and day draws from a stream of its own, so filling the
/// days one by one gives the same data as filling them all at once.
class DemoRandom
{
public:
    explicit DemoRandom(quint64 seed) : m_state(seed) {}

    /// The stream of one crew's shift on one day.
    static DemoRandom forShift(quint64 seed, const QDate &day, int crew, int shift)
    {
        DemoRandom mixer(seed ^ (quint64(day.toJulianDay()) << 16) ^ (quint64(crew) << 8) ^ quint64(shift));
        return DemoRandom(mixer.next());
    }

    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    /// A whole number from `low` to `high`, both included.
    int between(int low, int high) { return low + int(next() % quint64(high - low + 1)); }

    /// True in `perMille` of a thousand draws.
    bool chance(int perMille) { return int(next() % 1000) < perMille; }

private:
    quint64 m_state;
};

} // namespace tekvora::demo
