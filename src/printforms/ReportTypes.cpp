/*
 * Builds the fixed table of printable report types, each with the form-type numbers it serves, its
 * report name, a description, the arguments it takes with help texts, the factory that builds it
 * from a request and, for most, the command words that select it, and offers three lookups over
 * it. The table is a function-local static built on first use and returned by reference, so
 * pointers the lookups return stay valid for the program's life. Each lookup scans in table order,
 * so an entry's position decides which of several matches wins.
 */
#include "printforms/ReportTypes.h"

#include "checks/TQrPruefliste.h"
#include "lists/TQRBankList1.h"
#include "printforms/PrintFormsTexts.h"
#include "stats/StatsPrintJob.h"
#include "stats/TQrMdeOKumul.h"
#include "stats/TQrMdeOstatP.h"
#include "stats/TQrMdeOstatT.h"
#include "stats/TQrMdePZeit.h"
#include "stats/TQrMdePersTaglist.h"
#include "stats/TQrMdePstat.h"
#include "stats/TQrMdeTStat.h"
#include "lists/TQRFirma01.h"
#include "lists/TQRLabels.h"
#include "lists/TQRObjList01.h"
#include "lists/TQRObjTaetig1.h"
#include "lists/TQRObjTaetigAll.h"
#include "lists/TQRObjTaetigQ.h"
#include "lists/TQRPersList01.h"
#include "lists/TQRTaetigList01.h"
#include "records/AuditQuery.h"
#include "records/TQrAenderungsprotokoll.h"

namespace tekvora::printforms {

namespace {

// What every statistics report takes, and what some take further.
QList<ReportArgument> statsArguments(const QList<ReportArgument> &further = {})
{
    // The four shared arguments come first and `further` is appended after them, so a statistics
    // report lists title, period, filter and hour-minute before its own; 94200 builds its list by
    // hand because it takes only the hour-minute one of the four.
    return QList<ReportArgument>{
               {stats::kTitleArgument, QStringLiteral("Titel, wenn das Formular keinen Untertitel hat")},
               {stats::kPeriodArgument, QStringLiteral("Text des Berichtszeitraums")},
               {stats::kFilterArgument, QStringLiteral("Text der Filterbedingung")},
               {stats::kHourMinuteArgument, QStringLiteral("1: Dauern in Stunden und Minuten")},
           }
           + further;
}

ReportFactory labelSheet(lists::LabelSet set)
{
    // The set is captured by value, so the returned factory does not depend on the caller's
    // variable; four entries share createLabelSheet this way and differ only in the set.
    return [set](const report::ReportRequest &request) { return lists::createLabelSheet(set, request); };
}

// Shared so the same argument name and help text appear wherever an entry takes a site filter or a
// site number.
const ReportArgument kSiteFilterMode{QStringLiteral("mode"),
                                     QStringLiteral("0 bis 3: 1 aktive (Vorgabe), 2 inaktive, 0 oder 3 alle Objekte")};
const ReportArgument kSiteNumber{QStringLiteral("site"), QStringLiteral("Objekt-Nr.")};

} // namespace

const QList<ReportType> &reportTypes()
{
    // Fields stand in order: form types, report name, description, arguments, factory, command
    // words; entries without a sixth value leave the command at its default.
    static const QList<ReportType> types{
        {{15000},
         QStringLiteral("TQRObjList01"),
         texts::siteListReport,
         {kSiteFilterMode, {QStringLiteral("index"), QStringLiteral("Sortierung: Index der Objekte (Vorgabe O_INr)")}},
         &lists::createSiteList,
         QStringLiteral("sites")},
        {{15300},
         QStringLiteral("TQRLabels"),
         texts::siteLabelsReport,
         {kSiteFilterMode},
         labelSheet(lists::LabelSet::Sites),
         QStringLiteral("labels sites")},
        {{16000},
         QStringLiteral("TQRObjTaetig1"),
         texts::siteActivitiesReport,
         {kSiteNumber},
         &lists::createSiteActivityList,
         QStringLiteral("site-activities")},
        {{16100},
         QStringLiteral("TQRObjTaetigAll"),
         texts::allSiteActivitiesReport,
         {},
         &lists::createAllSiteActivities,
         QStringLiteral("all-site-activities")},
        {{16200},
         QStringLiteral("TQRObjTaetigQ"),
         texts::siteCheckListReport,
         {kSiteNumber},
         &lists::createSiteCheckList,
         QStringLiteral("site-activities --landscape")},
        {{16300},
         QStringLiteral("TQRLabels"),
         texts::siteActivityLabelsReport,
         {kSiteNumber},
         labelSheet(lists::LabelSet::SiteActivities),
         QStringLiteral("labels site-activities")},
        {{20000},
         QStringLiteral("TQRPersList01"),
         QStringLiteral("Mitarbeiterliste"),
         {},
         &lists::createStaffList,
         QStringLiteral("staff")},
        {{20100},
         QStringLiteral("TQRLabels"),
         QStringLiteral("Barcode-Etiketten der aktiven Mitarbeiter"),
         {},
         labelSheet(lists::LabelSet::Staff),
         QStringLiteral("labels staff")},
        {{21000},
         QStringLiteral("TQRTaetigList01"),
         texts::activityListReport,
         {},
         &lists::createActivityList,
         QStringLiteral("activities")},
        {{21100},
         QStringLiteral("TQRLabels"),
         texts::activityLabelsReport,
         {},
         labelSheet(lists::LabelSet::Activities),
         QStringLiteral("labels activities")},
        {{38000},
         QStringLiteral("TQRFirma01"),
         QStringLiteral("Firmendaten"),
         {},
         &lists::createCompanySheet,
         QStringLiteral("company")},
        {{45000},
         QStringLiteral("TQRBankList1"),
         QStringLiteral("Bankenliste"),
         {},
         &lists::createBankList,
         QStringLiteral("banks")},
        {{95000},
         QStringLiteral("TQrMdeOstatT"),
         texts::siteStatsReport,
         statsArguments(),
         &stats::createSitesWithActivities},
        {{95100},
         QStringLiteral("TQrMdeOstatP"),
         QStringLiteral("Objektstatistik mit Personal (markierte Besuche)"),
         statsArguments(),
         &stats::createSitesWithStaff},
        {{94000},
         QStringLiteral("TQrMdePstat"),
         texts::staffStatsReport,
         statsArguments(),
         &stats::createStaffWithActivities},
        {{94100},
         QStringLiteral("TQrMdePZeit"),
         QStringLiteral("Personalzeiten eines Mitarbeiters"),
         statsArguments({{stats::kStaffArgument, QStringLiteral("Personalnummer")},
                         {stats::kFromArgument, QStringLiteral("erster Tag (TT.MM.JJJJ)")},
                         {stats::kToArgument, QStringLiteral("letzter Tag (TT.MM.JJJJ)")}}),
         &stats::createStaffTimes},
        {{94200},
         QStringLiteral("TQrMdePersTaglist"),
         QStringLiteral("Tagesliste eines Mitarbeiters"),
         {{stats::kStaffArgument, QStringLiteral("Personalnummer")},
          {stats::kDateArgument, QStringLiteral("Tag (TT.MM.JJJJ)")},
          {stats::kHourMinuteArgument, QStringLiteral("1: Dauern in Stunden und Minuten")}},
         &stats::createDailyList},
        {{93000},
         QStringLiteral("TQrMdeTStat"),
         texts::activityStatsReport,
         statsArguments({{stats::kOrderArgument, texts::activityOrderArgument}}),
         &stats::createActivities},
        {{92000},
         QStringLiteral("TQrMdeOKumul"),
         QStringLiteral("Objektstatistik kumuliert (markierte Besuche)"),
         statsArguments(),
         &stats::createAccumulatedSites},
        {{checks::kCheckListForm},
         QStringLiteral("TQrPruefliste"),
         texts::checkListReport,
         {{stats::kFromArgument, QStringLiteral("erster Tag (TT.MM.JJJJ)")},
          {stats::kToArgument, QStringLiteral("letzter Tag (TT.MM.JJJJ)")},
          {checks::kSeverityArgument,
           QStringLiteral("nur diese Schwere: kritisch, warnung oder hinweis (mehrere durch Komma getrennt)")}},
         &checks::createCheckListReport,
         QStringLiteral("checks")},
        {{records::kAuditForm},
         QStringLiteral("TQrAenderungsprotokoll"),
         texts::auditReport,
         {{records::kAuditFrom, texts::auditFromArgument},
          {records::kAuditTo, texts::auditToArgument},
          {records::kAuditStaff, texts::auditStaffArgument},
          {records::kAuditSite, texts::auditSiteArgument},
          {records::kAuditUser, texts::auditUserArgument}},
         &records::createAuditReport,
         QStringLiteral("audit")},
    };
    return types;
}

const ReportType *reportTypeOfForm(int formType)
{
    // Example: 16300 is listed only in the TQRLabels entry for site-activity labels, so that entry
    // comes back; a type in no entry gives nullptr.
    for (const ReportType &type : reportTypes())
        if (type.formTypes.contains(formType))
            return &type;
    return nullptr;
}

const ReportType *reportTypeNamed(const QString &name)
{
    // Compares case-insensitively and returns the first hit; TQRLabels names four entries, so
    // "tqrlabels" always yields the 15300 site labels, while reportTypeOfForm tells them apart by
    // form type.
    for (const ReportType &type : reportTypes())
        if (type.name.compare(name, Qt::CaseInsensitive) == 0)
            return &type;
    return nullptr;
}

const ReportType *takeReportTypeOfCommand(QStringList &args)
{
    // Finds the entry whose command words fit the front of args and removes the words it used,
    // leaving the report's own arguments. A command fits when its first word equals args[0], each
    // further plain word equals the next argument in order, and each "--" word appears anywhere in
    // args.
    const ReportType *best = nullptr;
    QStringList bestWords;
    for (const ReportType &type : reportTypes()) {
        const QStringList words = type.command.split(u' ', Qt::SkipEmptyParts);
        // Skipping commands no longer than the best so far keeps the longest fit and, among
        // equals, the earliest entry; QStringList::value gives an empty string past the end, so a
        // missing argument just fails to match.
        if (words.isEmpty() || words.size() <= bestWords.size() || args.value(0) != words.first())
            continue;
        bool fits = true;
        qsizetype next = 1;
        // `next` advances only on plain words, so those must sit at args[1], args[2] and so on,
        // while "--" words are searched anywhere.
        for (const QString &word : words.mid(1))
            fits = fits && (word.startsWith(QLatin1String("--")) ? args.contains(word) : args.value(next++) == word);
        if (fits) {
            best = &type;
            bestWords = words;
        }
    }
    if (!best) {
        // With no fitting command the first argument may be a report name such as "TQRFirma01",
        // and then only that word is consumed; empty args end here with nullptr.
        best = args.isEmpty() ? nullptr : reportTypeNamed(args.first());
        bestWords = QStringList(args.value(0));
    }
    if (!best)
        return nullptr;
    // Plain words stand right after the first; "--" words may stand anywhere.
    qsizetype plain = 0;
    for (const QString &word : bestWords)
        if (!word.startsWith(QLatin1String("--")))
            ++plain;
    // Example: {"site-activities", "--landscape", "5"} fits 16000 with one word and 16200 with
    // two, so 16200 wins; one plain word goes from the front and "--landscape" from wherever it
    // stands, leaving {"5"}.
    args.remove(0, plain);
    for (const QString &word : bestWords)
        if (word.startsWith(QLatin1String("--")))
            args.removeOne(word);
    return best;
}

} // namespace tekvora::printforms
