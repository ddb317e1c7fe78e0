/*
 * Turns the decoded lines of a scan file into interval records. interpretScanLines builds one
 * Interpreter per call, and run walks the lines once, keeping the current scan time, the open
 * visit and one slot per known person as its state. Each barcode goes through handleBarcode to a
 * handler that opens or closes visits, presence and activities; closing appends records through
 * appendRecord and finish, which copy the open visit's site into person and activity records. An
 * SC_ID line switches scanner, sets the person a bound scanner stands for and can skip lines
 * already processed; an unregistered scanner or a register failure stops the run.
 */
#include "posting/ScanInterpreter.h"

#include "posting/ScanLine.h"
#include "scanner/ScanFileReader.h"

namespace tekvora::posting {

namespace {

/// A person known in the run; present while `presenceStart` is set.
struct PersonSlot
{
    int persNr = 0;
    // 0 means not present; handlers test this to decide between starting and ending a person.
    ScanMinute presenceStart = 0;
    ScanMinute presenceEnd = 0;
    // The activity number being done, 0 when idle; jobId and the activity times are set and
    // cleared together with it.
    int taetigNr = 0;
    int jobId = 0;
    ScanMinute activityStart = 0;
    ScanMinute activityEnd = 0;
};

// The kind of the previous barcode; joinActivity and the two special activities act only right
// after a person scan.
enum class LastScanKind { None, Site, Activity, Person };

class Interpreter
{
public:
    Interpreter(const scanner::StandardNumbers &standards, scanner::ScannerRegister &scanners)
        : m_standards(standards), m_scanners(scanners), m_currentPerson(standards.person)
    {
    }

    Interpretation run(const QStringList &lines);

private:
    // Record-building steps.
    void openVisit(int siteNr, int objId);
    void ensureVisit();
    void closePerson(PersonSlot &slot, EndMode mode);
    void endPerson(int persNr, EndMode mode);
    void endAll();
    void closeVisit(EndMode mode);
    void addPerson(int persNr);
    void startPerson(int persNr);
    void startAll();
    int endActivityEverywhere(int taetigNr);
    int giveActivityToIdle(int taetigNr, int jobId);
    bool joinActivity(int taetigNr, int jobId);

    // Barcode handlers.
    void onSite(int siteNr, int objId, int number);
    void onPerson(int persNr);
    void onActivity(int taetigNr, int jobId, int number);
    void onCommand(int number);

    /// Reads an "SC_ID:" line; false when the scanner is not registered.
    bool onScannerId(const QStringList &lines, qsizetype index);
    void handleBarcode(const ScanLine &scan);

    PersonSlot *slotOf(int persNr);
    RawScanRecord &appendRecord(int entryType);
    void finish(RawScanRecord &record, ScanMinute start, ScanMinute end, EndMode mode);

    // Held by value. Its site opens a visit when a person or activity needs one and no site is
    // open, and its person is used while no badge is known.
    const scanner::StandardNumbers m_standards;
    scanner::ScannerRegister &m_scanners;
    Interpretation m_result;
    // The person started when an activity arrives with nobody known: the person of a bound
    // scanner, otherwise the standard person.
    int m_currentPerson;
    int m_currentSite = 0;
    // -1 while no visit is open.
    qsizetype m_openVisit = -1; ///< index in m_result.records
    QList<PersonSlot> m_slots;
    LastScanKind m_lastKind = LastScanKind::None;
    // After a person scan this is the persNr that the special activities act on.
    int m_lastNumber = 0;
    // Minute of the latest line with a readable time, including lines of unknown kind; every start
    // and end is taken from it.
    ScanMinute m_time = 0;
    // Lines before this index are skipped; onScannerId moves it past the scanner's last processed
    // scan.
    qsizetype m_resumeIndex = 0;
};

PersonSlot *Interpreter::slotOf(int persNr)
{
    for (PersonSlot &slot : m_slots) {
        if (slot.persNr == persNr)
            return &slot;
    }
    return nullptr;
}

// For person and activity records a visit must be open, which callers ensure with ensureVisit
// first; the returned reference holds only until the next append.
RawScanRecord &Interpreter::appendRecord(int entryType)
{
    RawScanRecord &record = m_result.records.emplace_back();
    record.entryType = entryType;
    record.scannerId = m_result.scannerId;
    if (entryType != EntryVisit) {
        const RawScanRecord &visit = m_result.records[m_openVisit];
        record.objNr = visit.objNr;
        record.objId = visit.objId;
    }
    return record;
}

// An end of 0 becomes the start, giving a zero-hour record; the tour date is midnight of the
// start's day, so an interval past midnight is dated by its start.
void Interpreter::finish(RawScanRecord &record, ScanMinute start, ScanMinute end, EndMode mode)
{
    record.start = start;
    record.end = end != 0 ? end : start;
    record.dauer = durationHours(record.start, record.end);
    record.tourDate = startOfScanDay(record.start);
    record.mode = mode;
}

void Interpreter::openVisit(int siteNr, int objId)
{
    RawScanRecord &visit = m_result.records.emplace_back();
    visit.entryType = EntryVisit;
    visit.scannerId = m_result.scannerId;
    visit.objNr = siteNr;
    visit.objId = objId;
    visit.start = m_time;
    m_openVisit = m_result.records.size() - 1;
    m_currentSite = siteNr;
}

void Interpreter::ensureVisit()
{
    if (m_currentSite <= 0)
        openVisit(m_standards.site, 0);
}

// A person record is written only when presence was running; presence is cleared either way so the
// slot can start again.
void Interpreter::closePerson(PersonSlot &slot, EndMode mode)
{
    if (slot.presenceStart != 0) {
        ensureVisit();
        RawScanRecord &record = appendRecord(EntryPerson);
        record.persNr = slot.persNr;
        finish(record, slot.presenceStart, slot.presenceEnd, mode);
    }
    slot.presenceStart = 0;
    slot.presenceEnd = 0;
}

// Ends presence and any activity at m_time: first the person record, then, when the activity had
// started, an activity record with the same end mode. The slot itself stays.
void Interpreter::endPerson(int persNr, EndMode mode)
{
    PersonSlot *slot = slotOf(persNr);
    if (!slot)
        return;
    slot->presenceEnd = m_time;
    if (slot->taetigNr == 0) {
        closePerson(*slot, mode);
        return;
    }
    slot->activityEnd = m_time;
    closePerson(*slot, mode);
    if (slot->activityStart == 0)
        return;
    ensureVisit();
    RawScanRecord &record = appendRecord(EntryActivity);
    record.persNr = slot->persNr;
    record.taetigNr = slot->taetigNr;
    record.jobId = slot->jobId;
    finish(record, slot->activityStart, slot->activityEnd, mode);
    slot->taetigNr = 0;
    slot->jobId = 0;
    slot->activityStart = 0;
    slot->activityEnd = 0;
}

void Interpreter::endAll()
{
    // endPerson never adds or removes slots, so walking by index is safe.
    for (qsizetype i = 0; i < m_slots.size(); ++i)
        endPerson(m_slots[i].persNr, EndMode::Calc);
}

// Everyone's intervals end first, so their records are appended after the visit record but within
// its interval.
void Interpreter::closeVisit(EndMode mode)
{
    endAll();
    if (m_openVisit >= 0) {
        RawScanRecord &visit = m_result.records[m_openVisit];
        finish(visit, visit.start, m_time, mode);
    }
    m_currentSite = 0;
    m_openVisit = -1;
}

// The standard person gives way once a real badge is added: its open intervals close with a
// calculated end and its slot is removed. Adding the standard person itself removes nothing.
void Interpreter::addPerson(int persNr)
{
    if (!slotOf(persNr))
        m_slots.append(PersonSlot{persNr});
    if (persNr != m_standards.person && slotOf(m_standards.person)) {
        endPerson(m_standards.person, EndMode::Calc);
        m_slots.removeIf([this](const PersonSlot &slot) { return slot.persNr == m_standards.person; });
    }
}

void Interpreter::startPerson(int persNr)
{
    ensureVisit();
    if (!slotOf(persNr))
        addPerson(persNr);
    PersonSlot *slot = slotOf(persNr);
    if (slot->presenceStart == 0)
        slot->presenceStart = m_time;
}

// Restarts presence for every slot at m_time; with nobody known, the person of a bound scanner is
// added first, while the standard person is not added here.
void Interpreter::startAll()
{
    ensureVisit();
    if (m_slots.isEmpty() && m_currentPerson != m_standards.person)
        addPerson(m_currentPerson);
    for (PersonSlot &slot : m_slots) {
        if (slot.presenceStart == 0)
            slot.presenceStart = m_time;
    }
}

// Scanning an activity someone is doing toggles it off: each such person ends with a scanned end,
// presence included. Returns how many ended.
int Interpreter::endActivityEverywhere(int taetigNr)
{
    ensureVisit();
    int ended = 0;
    for (qsizetype i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i].taetigNr == taetigNr) {
            endPerson(m_slots[i].persNr, EndMode::Scan);
            ++ended;
        }
    }
    return ended;
}

// Every idle slot takes the activity from m_time, starting presence where it was off. Returns how
// many took it.
int Interpreter::giveActivityToIdle(int taetigNr, int jobId)
{
    int given = 0;
    for (PersonSlot &slot : m_slots) {
        if (slot.taetigNr != 0)
            continue;
        slot.taetigNr = taetigNr;
        slot.jobId = jobId;
        slot.activityStart = m_time;
        if (slot.presenceStart == 0)
            slot.presenceStart = m_time;
        ++given;
    }
    return given;
}

// A badge scanned just before an activity that another person already does makes that idle person
// join it, leaving the others untouched. Example: A does 5 and B is idle; scanning MA B then TN 5
// starts 5 for B while A keeps going.
bool Interpreter::joinActivity(int taetigNr, int jobId)
{
    if (m_lastKind != LastScanKind::Person)
        return false;
    PersonSlot *person = slotOf(m_lastNumber);
    if (!person || person->taetigNr != 0)
        return false;
    const bool someoneDoesIt = std::any_of(m_slots.cbegin(), m_slots.cend(),
                                           [taetigNr](const PersonSlot &slot) { return slot.taetigNr == taetigNr; });
    if (!someoneDoesIt)
        return false;
    if (person->presenceStart == 0)
        person->presenceStart = m_time;
    person->taetigNr = taetigNr;
    person->jobId = jobId;
    person->activityStart = m_time;
    return true;
}

// The same site scanned again closes its visit with a scanned end and opens none; another site
// closes the old visit with a calculated end and opens the new one. Either way startAll then
// restarts everyone, opening a visit through ensureVisit if none is open.
void Interpreter::onSite(int siteNr, int objId, int number)
{
    if (m_currentSite > 0) {
        const bool sameSite = siteNr == m_currentSite;
        closeVisit(sameSite ? EndMode::Scan : EndMode::Calc);
        if (!sameSite)
            openVisit(siteNr, objId);
    } else {
        openVisit(siteNr, objId);
    }
    startAll();
    m_lastKind = LastScanKind::Site;
    m_lastNumber = number;
}

// A badge toggles: an unknown person is added and started, a present person ends with a scanned
// end, and a known but absent person starts again.
void Interpreter::onPerson(int persNr)
{
    const PersonSlot *slot = slotOf(persNr);
    if (!slot) {
        addPerson(persNr);
        startPerson(persNr);
    } else if (slot->presenceStart != 0) {
        endPerson(persNr, EndMode::Scan);
    } else {
        startPerson(persNr);
    }
    m_lastKind = LastScanKind::Person;
    m_lastNumber = persNr;
}

void Interpreter::onActivity(int taetigNr, int jobId, int number)
{
    // Only right after a badge: that person's running intervals end, a zero-length presence record
    // and a zero-length activity record carrying the special number are written at m_time, and the
    // slot is dropped.
    if (taetigNr == kActivityPersonLeaves || taetigNr == kActivitySiteChange) {
        if (m_lastKind != LastScanKind::Person)
            return;
        const int persNr = m_lastNumber;
        endPerson(persNr, EndMode::Calc);
        startPerson(persNr);
        PersonSlot *slot = slotOf(persNr);
        slot->taetigNr = taetigNr;
        slot->activityStart = m_time;
        endPerson(persNr, EndMode::Calc);
        m_slots.removeIf([persNr](const PersonSlot &s) { return s.persNr == persNr; });
    } else if (!joinActivity(taetigNr, jobId)) {
        // With nobody known, the current person is added. An activity someone is doing is then
        // toggled off for them and everyone restarts; otherwise it goes to the idle persons.
        if (m_slots.isEmpty())
            addPerson(m_currentPerson);
        if (endActivityEverywhere(taetigNr) > 0) {
            startAll();
        } else if (giveActivityToIdle(taetigNr, jobId) == 0) {
            // When everyone is busy, all intervals end and everyone starts over on the new
            // activity. Example: A does 5 and B does 6; scanning TN 7 ends both, restarts both,
            // and both do 7.
            endAll();
            startAll();
            giveActivityToIdle(taetigNr, jobId);
        }
    }
    m_lastKind = LastScanKind::Activity;
    m_lastNumber = number;
}

void Interpreter::onCommand(int number)
{
    // Only command numbers 1000 and 1001 act: they close the open visit, or just everyone's
    // intervals when none is open, and then forget all persons.
    if (number != 1000 && number != 1001)
        return;
    if (m_openVisit < 0)
        endAll();
    else
        closeVisit(EndMode::Calc);
    m_slots.clear();
}

void Interpreter::handleBarcode(const ScanLine &scan)
{
    switch (scan.kind) {
    case KindSite:
        onSite(scan.number, 0, scan.number);
        break;
    case KindObjectId:
        // An object-id scan opens its visit by object id, with site number 0.
        onSite(0, scan.number, scan.number);
        break;
    case KindStaff:
        onPerson(scan.number);
        break;
    case KindActivity:
        onActivity(scan.number, 0, scan.number);
        break;
    case KindJobId:
        onActivity(0, scan.number, scan.number);
        break;
    case KindCommand:
        onCommand(scan.number);
        break;
    default:
        break; // counted only
    }
}

bool Interpreter::onScannerId(const QStringList &lines, qsizetype index)
{
    // A failed lookup stops the run with the register's message; an unregistered scanner stops it
    // too, leaving its id and the index of its SC_ID line in the result.
    m_result.scannerId = scanner::scannerIdOfLine(lines[index]);
    const auto found = m_scanners.find(m_result.scannerId);
    if (!found) {
        m_result.registerError = found.errorText();
        return false;
    }
    const std::optional<scanner::RegisteredScanner> &scanner = found.value();
    if (!scanner) {
        m_result.unregisteredScannerId = m_result.scannerId;
        m_result.unregisteredLine = index;
        return false;
    }
    // A file may hold several scanners; the badge of one bound scanner must not leak into the next.
    m_currentPerson = scanner->bound && scanner->persNr != 0 ? scanner->persNr : m_standards.person;
    const QString lastScan = scanner->lastScan.trimmed();
    if (lastScan.isEmpty())
        return true;
    // Processing resumes after the first line from this SC_ID line on that matches the scanner's
    // stored last scan, ignoring surrounding spaces; with no match, nothing is skipped.
    m_resumeIndex = 0;
    for (qsizetype i = index; i < lines.size(); ++i) {
        if (lines[i].trimmed() == lastScan) {
            m_resumeIndex = i + 1;
            break;
        }
    }
    return true;
}

Interpretation Interpreter::run(const QStringList &lines)
{
    // Trailing blank lines are dropped, but the first line always stays in the count.
    qsizetype count = lines.size();
    while (count > 1 && lines[count - 1].trimmed().isEmpty())
        --count;

    for (qsizetype i = 0; i < count; ++i) {
        if (i < m_resumeIndex)
            continue;
        const QString &line = lines[i];
        // Lines starting with '*' are skipped.
        if (line.startsWith(QLatin1Char('*')))
            continue;
        if (line.startsWith(QLatin1String("SC_ID:"))) {
            if (!onScannerId(lines, i))
                break;
            continue;
        }
        const ScanLine scan = parseScanLine(line);
        // A line without a readable time would date its intervals 30.12.1899 and bill up to a day.
        if (scan.time == 0)
            continue;
        m_time = scan.time;
        // A line of unknown kind still moves m_time but is neither counted nor handled.
        if (scan.kind == KindUnknown)
            continue;
        ++m_result.barcodeCount;
        m_result.lastScanLine = line;
        m_result.lastScanScannerId = m_result.scannerId;
        handleBarcode(scan);
    }

    // Closes whatever is still open at the last scan's time, with a calculated end; a run without
    // barcodes or records adds nothing.
    if (m_result.barcodeCount > 0 && !m_result.records.isEmpty())
        closeVisit(EndMode::Calc);
    return std::move(m_result);
}

} // namespace

Interpretation interpretScanLines(const QStringList &lines, const scanner::StandardNumbers &standards,
                                  scanner::ScannerRegister &scanners)
{
    return Interpreter(standards, scanners).run(lines);
}

} // namespace tekvora::posting
