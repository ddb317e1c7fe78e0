#include "demo/DemoScans.h"

#include "demo/DemoCatalog.h"
#include "demo/DemoRandom.h"

#include <algorithm>
#include <optional>

namespace tekvora::demo {

namespace {

// How often things happen, per thousand.
constexpr int kAbsentPerMille = 40;         // a member is ill or on leave that day
constexpr int kSplitPerMille = 150;         // at a site, one member takes over a separate task
constexpr int kLeavesPerMille = 12;         // after a site, a member leaves the shift early
constexpr int kSiteChangePerMille = 250;    // ... of those, to help out at another site
constexpr int kForgetsScanOutPerMille = 30; // a crew that scans out forgets it at a site
constexpr int kSkipsBreakPerMille = 40;     // a crew works through without its break
constexpr int kMissesVisitPerMille = 80;    // a crew skips a site that is often missed

// A shift of this many visits or more has a break in the middle: the crew ends the shift on the scanner and
// starts anew at the next site, so the break is no working time.
constexpr int kVisitsForBreak = 4;

const QByteArray kEndOfShift = "MD1000";

struct Step
{
    int activity;
    int minutes;
};

struct Visit
{
    int siteNumber;
    QList<Step> steps;
};

/// The activities due at a site that day, in plan order; the same card twice in a row is one step, since a
/// second scan of a running activity would end it.
QList<Step> dueSteps(const DemoCatalog &catalog, const DemoSite &site, const QDate &day)
{
    QList<Step> steps;
    for (const PlannedActivity &planned : site.plan) {
        if (!isDue(planned, catalog.planStart, day))
            continue;
        if (!steps.isEmpty() && steps.last().activity == planned.activity)
            steps.last().minutes += planned.minutes;
        else
            steps.append({planned.activity, planned.minutes});
    }
    return steps;
}

QList<Visit> visitsOf(const DemoCatalog &catalog, const DemoShift &shift, const QDate &day, DemoRandom &random)
{
    QList<Visit> visits;
    if (shift.inspections > 0) {
        if (day.dayOfWeek() > 5)
            return visits;
        QList<int> chosen;
        while (chosen.size() < shift.inspections) {
            const int site = random.between(0, int(catalog.sites.size()) - 1);
            if (!chosen.contains(site))
                chosen << site;
        }
        for (const int site : chosen)
            visits.append({catalog.sites[site].number, {{catalog.inspectionActivity, random.between(25, 50)}}});
        return visits;
    }
    for (const int site : shift.sites) {
        const QList<Step> steps = dueSteps(catalog, catalog.sites[site], day);
        if (steps.isEmpty() || (isOftenMissed(site) && random.chance(kMissesVisitPerMille)))
            continue;
        visits.append({catalog.sites[site].number, steps});
    }
    return visits;
}

QByteArray code(const char *kind, qint64 number)
{
    return QByteArray(kind) + QByteArray::number(number);
}

/// The crew's scanner: every scan takes a few seconds, work and drives take minutes.
class Scanner
{
public:
    Scanner(const QDateTime &start, DemoRandom &random) : m_time(start), m_random(random) {}

    void scan(const QByteArray &barcode)
    {
        m_scans.append({m_time, barcode});
        m_time = m_time.addSecs(m_random.between(3, 15));
    }
    void spend(int minutes) { m_time = m_time.addSecs(qint64(minutes) * 60 + m_random.between(0, 59)); }
    QList<DemoScan> take() { return std::move(m_scans); }

private:
    QDateTime m_time;
    DemoRandom &m_random;
    QList<DemoScan> m_scans;
};

} // namespace

QList<DemoScan> shiftScans(const DemoCatalog &catalog, int crewIndex, int shiftIndex, const QDate &day, quint64 seed)
{
    const DemoCrew &crew = catalog.crews[crewIndex];
    const DemoShift &shift = crew.shifts[shiftIndex];
    DemoRandom random = DemoRandom::forShift(seed, day, crewIndex, shiftIndex);

    QList<int> present;
    for (const int member : crew.members) {
        if (!random.chance(kAbsentPerMille))
            present << staffNumber(catalog, member);
    }
    const QList<Visit> visits = visitsOf(catalog, shift, day, random);
    if (present.isEmpty() || visits.isEmpty())
        return {};

    const QDateTime start(day, QTime(0, 0));
    Scanner scanner(start.addSecs(qint64(shift.startMinute + random.between(0, 9)) * 60 + random.between(0, 59)),
                    random);
    const qsizetype breakAfter = visits.size() >= kVisitsForBreak ? visits.size() / 2 - 1 : -1;
    bool afterBreak = false;
    for (qsizetype v = 0; v < visits.size(); ++v) {
        const Visit &visit = visits[v];
        if (v > 0)
            scanner.spend(random.between(6, 15));
        scanner.scan(code("ON", visit.siteNumber));
        if ((v == 0 || afterBreak) && !crew.bound) {
            for (const int person : present)
                scanner.scan(code("MA", person));
        }

        QList<Step> steps = visit.steps;
        std::optional<Step> separateTask;
        if (present.size() >= 2 && steps.size() >= 3 && steps.last().activity != steps.first().activity
            && random.chance(kSplitPerMille))
            separateTask = steps.takeLast();
        for (qsizetype s = 0; s < steps.size(); ++s) {
            scanner.scan(code("TN", steps[s].activity));
            if (s == 0 && separateTask) {
                // Badge first: the next card goes to that member alone; the crew's next card ends it.
                scanner.scan(code("MA", present[random.between(0, int(present.size()) - 1)]));
                scanner.scan(code("TN", separateTask->activity));
            }
            scanner.spend(std::max(2, steps[s].minutes * random.between(80, 125) / 100));
        }

        const bool lastVisit = v == visits.size() - 1;
        if (!lastVisit && present.size() >= 2) {
            for (qsizetype p = 0; p < present.size(); ++p) {
                if (!random.chance(kLeavesPerMille))
                    continue;
                scanner.scan(code("MA", present[p]));
                scanner.scan(random.chance(kSiteChangePerMille) ? QByteArray("TN-2002") : QByteArray("TN-2001"));
                present.removeAt(p);
                break;
            }
        }
        if (crew.scansOut && !random.chance(kForgetsScanOutPerMille))
            scanner.scan(code("ON", visit.siteNumber));
        afterBreak = v == breakAfter && !random.chance(kSkipsBreakPerMille);
        if (afterBreak) {
            scanner.scan(kEndOfShift);
            scanner.spend(random.between(30, 40));
        }
    }
    if (crew.scansOut)
        scanner.spend(random.between(8, 20));
    scanner.scan(kEndOfShift);
    return scanner.take();
}

int scannerClockAhead(int crew, const QDate &monday, quint64 seed)
{
    // A stream apart from the shifts', so the scans themselves stay as they were.
    DemoRandom random = DemoRandom::forShift(seed, monday, crew, 0xC1);
    return random.chance(83) ? random.between(6, 12) * 60 : 0;
}

QList<DemoScan> crewScans(const DemoCatalog &catalog, int crew, const QDate &first, const QDate &last, quint64 seed,
                          const QDate &liveDay)
{
    QList<DemoScan> scans;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        for (int shift = 0; shift < catalog.crews[crew].shifts.size(); ++shift) {
            if (crew == catalog.liveCrew && shift == catalog.liveShift && day == liveDay)
                continue;
            scans += shiftScans(catalog, crew, shift, day, seed);
        }
    }
    return scans;
}

} // namespace tekvora::demo
