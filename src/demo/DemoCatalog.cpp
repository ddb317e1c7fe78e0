/*
 * Builds, once and on first use, a fixed demo data set: a company record, a list of activities,
 * fifteen staff entries, forty customer sites with cleaning plans, a catch-all standard site, and
 * crews whose shifts cover the sites by index. Each site's plan comes from planOf for the site's
 * Kind. siteFrom then scales the minutes by the site's size percentage and fills empty weekday
 * patterns from the site's own days. demoCatalog hands out the shared instance. The helpers after
 * it map indexes to staff numbers and crew sizes, derive a crew's scanner id from its hex device
 * id, and ask ActivitySchedule whether a planned activity falls on a given day.
 */
#include "demo/DemoCatalog.h"

#include "db/TemplateDatabase.h"
#include "plan/ActivitySchedule.h"
#include "scanner/ScannerId.h"

#include <algorithm>
#include <cmath>

namespace tekvora::demo {

namespace {

// Interval ids, not week counts. intervalWeeks turns them into weeks through
// db::templateIntervals(), and any id missing there counts as one week.
constexpr int kWeekly = 1;
constexpr int kFortnightly = 2;
constexpr int kMonthly = 4;
constexpr int kQuarterly = 5;

// Weekday patterns are passed unchanged to plan::ActivitySchedule by isDue. kWithSaturday differs
// from kWorkdays only in its sixth character.
const QString kWorkdays = QStringLiteral("MDMDF--");
const QString kWithSaturday = QStringLiteral("MDMDFS-");

// Picks the plan template that planOf returns. Each row of kSites names exactly one Kind.
enum class Kind { Office, Firm, Practice, School, CarDealer, Market, Factory, Housing };

// Returns a fresh list on every call, so siteFrom can scale and fill one site's copy without
// affecting other sites of the same Kind. In each entry the second number is one of the activity
// ids defined in buildCatalog, the pattern string is the weekdays, the constant is the interval
// and the last number is the unscaled minutes.
QList<PlannedActivity> planOf(Kind kind)
{
    switch (kind) {
    case Kind::Office:
        return {{QStringLiteral("EG"), 3, kWorkdays, kWeekly, 4},
                {QStringLiteral("EG"), 1, kWorkdays, kWeekly, 9},
                {QStringLiteral("EG"), 4, QStringLiteral("M-M-F--"), kWeekly, 7},
                {QStringLiteral("1. OG"), 3, kWorkdays, kWeekly, 4},
                {QStringLiteral("1. OG"), 1, kWorkdays, kWeekly, 9},
                {QStringLiteral("1. OG"), 4, QStringLiteral("-D-D---"), kWeekly, 7},
                {QStringLiteral("Sanitär"), 2, kWorkdays, kWeekly, 9},
                {QStringLiteral("Küche"), 6, kWorkdays, kWeekly, 5},
                {QString(), 19, QStringLiteral("M-M-F--"), kWeekly, 3},
                {QString(), 8, QStringLiteral("M------"), kMonthly, 30}};
    case Kind::Firm:
        return {{QStringLiteral("Empfang"), 16, kWorkdays, kWeekly, 5},
                {QStringLiteral("Büros"), 3, kWorkdays, kWeekly, 5},
                {QStringLiteral("Büros"), 1, kWorkdays, kWeekly, 12},
                {QStringLiteral("Büros"), 4, QStringLiteral("M-M-F--"), kWeekly, 10},
                {QStringLiteral("Sanitär"), 2, kWorkdays, kWeekly, 8},
                {QStringLiteral("Küche"), 6, kWorkdays, kWeekly, 5},
                {QString(), 12, QStringLiteral("-D-----"), kQuarterly, 45},
                {QString(), 8, QStringLiteral("--M----"), kMonthly, 25}};
    case Kind::Practice:
        return {{QStringLiteral("Empfang"), 16, kWorkdays, kWeekly, 4},
                {QStringLiteral("Wartebereich"), 13, kWorkdays, kWeekly, 5},
                {QStringLiteral("Wartebereich"), 5, kWorkdays, kWeekly, 6},
                {QStringLiteral("Behandlung"), 3, kWorkdays, kWeekly, 4},
                {QStringLiteral("Behandlung"), 13, kWorkdays, kWeekly, 10},
                {QStringLiteral("Behandlung"), 5, kWorkdays, kWeekly, 9},
                {QStringLiteral("Sanitär"), 2, kWorkdays, kWeekly, 8},
                {QString(), 19, kWorkdays, kWeekly, 3},
                {QString(), 8, QStringLiteral("---D---"), kMonthly, 25}};
    case Kind::School:
        // The Kind::School template is also used for the daycare row in kSites, which gets the
        // same plan scaled by its smaller percentage.
        return {{QStringLiteral("Klassen"), 3, kWorkdays, kWeekly, 6},
                {QStringLiteral("Klassen"), 5, kWorkdays, kWeekly, 22},
                {QStringLiteral("Sanitär"), 2, kWorkdays, kWeekly, 12},
                {QStringLiteral("Sanitär"), 13, kWorkdays, kWeekly, 6},
                {QStringLiteral("Flure"), 7, kWorkdays, kWeekly, 12},
                {QString(), 14, QStringLiteral("M-M-F--"), kWeekly, 6},
                {QString(), 11, QStringLiteral("----F--"), kQuarterly, 60}};
    case Kind::CarDealer:
        return {{QStringLiteral("Schauraum"), 16, kWithSaturday, kWeekly, 5},
                {QStringLiteral("Schauraum"), 5, kWithSaturday, kWeekly, 14},
                {QStringLiteral("Schauraum"), 9, QStringLiteral("M---F--"), kWeekly, 20},
                {QStringLiteral("Büro"), 3, kWorkdays, kWeekly, 4},
                {QStringLiteral("Büro"), 1, kWorkdays, kWeekly, 8},
                {QStringLiteral("Sanitär"), 2, kWithSaturday, kWeekly, 8},
                {QStringLiteral("Werkstatt"), 14, kWorkdays, kWeekly, 6}};
    case Kind::Market:
        return {{QStringLiteral("Verkauf"), 17, kWithSaturday, kWeekly, 30},
                {QStringLiteral("Kasse"), 13, kWithSaturday, kWeekly, 6},
                {QStringLiteral("Eingang"), 16, kWithSaturday, kWeekly, 6},
                {QStringLiteral("Sozialraum"), 6, kWithSaturday, kWeekly, 5},
                {QStringLiteral("Sanitär"), 2, kWithSaturday, kWeekly, 9},
                {QStringLiteral("Lager"), 14, kWithSaturday, kWeekly, 7},
                {QString(), 9, QStringLiteral("--M----"), kFortnightly, 30},
                {QString(), 11, QStringLiteral("-D-----"), kQuarterly, 70}};
    case Kind::Factory:
        return {{QStringLiteral("Halle"), 17, kWorkdays, kWeekly, 25},
                {QStringLiteral("Halle"), 14, kWorkdays, kWeekly, 7},
                {QStringLiteral("Sozialraum"), 6, kWorkdays, kWeekly, 6},
                {QStringLiteral("Sanitär"), 2, kWorkdays, kWeekly, 10},
                {QStringLiteral("Büro"), 3, kWorkdays, kWeekly, 4},
                {QStringLiteral("Büro"), 1, kWorkdays, kWeekly, 9},
                {QStringLiteral("Büro"), 4, QStringLiteral("-D--F--"), kWeekly, 7},
                {QString(), 11, QStringLiteral("---D---"), kMonthly, 60}};
    // Housing entries leave weekdays empty on purpose. siteFrom fills them from the site's days
    // field, and only the Housing rows of kSites set that field.
    case Kind::Housing:
        return {{QStringLiteral("Treppenhaus"), 7, QString(), kWeekly, 35},
                {QStringLiteral("Aufzug"), 15, QString(), kWeekly, 8},
                {QStringLiteral("Eingang"), 16, QString(), kWeekly, 8},
                {QStringLiteral("Außen"), 18, QString(), kFortnightly, 20},
                {QString(), 10, QString(), kMonthly, 30}};
    }
    // Reached only if kind holds a value outside the enumerators. Such a site gets an empty plan.
    return {};
}

// One row of kSites. Its text fields are UTF-8 literals converted in siteFrom, and its Kind and
// sizePercent decide the plan and the plan's minutes.
struct SiteLine
{
    Kind kind;
    // Percentage applied to every plan entry's minutes. For example, 130 turns 35 base minutes
    // into 45.5, which rounds to 46.
    int sizePercent;
    const char *days; ///< the site's own days, for plans that leave them open
    // Becomes DemoSite's second field, ahead of the two name lines.
    const char *match;
    const char *name1;
    const char *name2;
    const char *street;
    const char *zip;
    const char *city;
    const char *phone;
    const char *contact;
};

// Indexes 0-8 crew 1, 9-17 crew 2, 18-25 crew 3, 26-31 the night crew, 32-39 the stairwell service.
const SiteLine kSites[] = {
    {Kind::Office, 80, "", "Ingenieurbüro Hartmann", "Hartmann Ingenieure GmbH", "Tragwerksplanung",
     "Kölnische Straße 44", "34117", "Kassel", "0561 7391-0", "Frau Hartmann"},
    {Kind::Office, 60, "", "Versicherungsbüro Brandt", "Brandt Versicherungsmakler", "", "Friedrich-Ebert-Straße 12",
     "34117", "Kassel", "0561 104322", "Herr Brandt"},
    {Kind::Firm, 90, "", "Steuerkanzlei Berger", "Berger & Partner", "Steuerberatungsgesellschaft", "Ständeplatz 6",
     "34117", "Kassel", "0561 778890", "Frau Ziegler"},
    {Kind::Office, 70, "", "Architekten Wolff", "Wolff Architekten BDA", "", "Goethestraße 31", "34119", "Kassel",
     "0561 314567", "Herr Wolff"},
    {Kind::Firm, 80, "", "Rechtsanwälte Sommer", "Sommer Rechtsanwälte", "Fachanwälte für Arbeitsrecht",
     "Wilhelmshöher Allee 73", "34119", "Kassel", "0561 920040", "Frau Sommer"},
    {Kind::Office, 60, "", "Immobilien Roth", "Roth Immobilien GmbH", "Hausverwaltung", "Obere Königsstraße 15",
     "34117", "Kassel", "0561 781212", "Herr Roth"},
    {Kind::Practice, 90, "", "Zahnarztpraxis Dr. Lange", "Dr. med. dent. Sabine Lange", "Zahnarztpraxis",
     "Frankfurter Straße 102", "34121", "Kassel", "0561 283310", "Frau Dr. Lange"},
    {Kind::Practice, 100, "", "Hausarztpraxis Meyer", "Gemeinschaftspraxis Meyer & Aksoy", "Allgemeinmedizin",
     "Holländische Straße 20", "34127", "Kassel", "0561 987060", "Herr Dr. Meyer"},
    {Kind::Practice, 70, "", "Physiotherapie am Park", "Physiotherapie am Park", "Inh. Lisa Vogt", "Parkstraße 9",
     "34119", "Kassel", "0561 716044", "Frau Vogt"},
    {Kind::Office, 90, "", "Verlag Albrecht", "Albrecht Verlag KG", "", "Druseltalstraße 120", "34131", "Kassel",
     "0561 31690", "Frau Neumann"},
    {Kind::CarDealer, 100, "", "Autohaus Seidel", "Autohaus Seidel GmbH", "Verkauf und Service", "Industriestraße 5",
     "34225", "Baunatal", "0561 49400", "Herr Seidel"},
    {Kind::Office, 110, "", "Bürozentrum Vellmar", "Bürozentrum Vellmar GbR", "Mieterbereiche 1. und 2. OG",
     "Rathausplatz 2", "34246", "Vellmar", "0561 820010", "Herr Kraus"},
    {Kind::Firm, 60, "", "Notariat Dr. Fuchs", "Notar Dr. Bernd Fuchs", "", "Bahnhofstraße 21", "34225", "Baunatal",
     "0561 497730", "Frau Engel"},
    {Kind::CarDealer, 70, "", "Zweirad Schäfer", "Schäfer Zweiradhandel", "", "Niedervellmarsche Straße 40", "34246",
     "Vellmar", "0561 822200", "Herr Schäfer"},
    {Kind::Office, 70, "", "Pflegedienst Sonnenschein", "Ambulanter Pflegedienst Sonnenschein", "Verwaltung",
     "Brüder-Grimm-Straße 3", "34260", "Kaufungen", "05605 80070", "Frau Kaiser"},
    {Kind::School, 100, "", "Grundschule Lindenhof", "Grundschule Lindenhof", "Schulverwaltung der Stadt",
     "Lindenhofstraße 4", "34127", "Kassel", "0561 787150", "Herr Jansen (Hausmeister)"},
    {Kind::School, 60, "", "Kita Regenbogen", "Kindertagesstätte Regenbogen", "Träger: Kinderwelt e.V.",
     "Kastanienweg 12", "34233", "Fuldatal", "0561 813377", "Frau Winter"},
    {Kind::School, 120, "", "Gesamtschule Ahnatal", "Gesamtschule Ahnatal", "Klassentrakt B und Sporthalle",
     "Schulweg 1", "34292", "Ahnatal", "05609 62020", "Herr Busch (Hausmeister)"},
    {Kind::Practice, 80, "", "Kinderarztpraxis Dr. Yildiz", "Dr. med. Selin Yildiz", "Kinder- und Jugendmedizin",
     "Leipziger Straße 190", "34123", "Kassel", "0561 574400", "Frau Dr. Yildiz"},
    {Kind::Office, 80, "", "Softwarehaus Nordlicht", "Nordlicht Software GmbH", "", "Sandershäuser Straße 79", "34123",
     "Kassel", "0561 570390", "Herr Peters"},
    {Kind::Office, 50, "", "Energieberatung Keller", "Keller Energieberatung", "", "Ihringshäuser Straße 14", "34125",
     "Kassel", "0561 873321", "Herr Keller"},
    {Kind::Practice, 80, "", "Augenärzte Schubert", "Augenärzte Schubert & Lorenz", "", "Kurfürstenstraße 5", "34117",
     "Kassel", "0561 712290", "Frau Lorenz"},
    {Kind::Office, 50, "", "Reisebüro Weltweit", "Reisebüro Weltweit", "Inh. Marco Bauer", "Treppenstraße 7", "34117",
     "Kassel", "0561 776655", "Herr Bauer"},
    {Kind::Firm, 90, "", "Wirtschaftsprüfer Haas", "Haas & Kollegen", "Wirtschaftsprüfungsgesellschaft",
     "Murhardstraße 28", "34119", "Kassel", "0561 930600", "Frau Haas"},
    {Kind::Office, 160, "", "Kreiswerke Verwaltung", "Kreiswerke Nordhessen", "Verwaltungsgebäude Haus 2",
     "Lossestraße 60", "34123", "Kassel", "0561 9505-0", "Herr Mertens"},
    {Kind::Office, 130, "", "Sozialverband Geschäftsstelle", "Sozialverband Nordhessen e.V.", "Geschäftsstelle",
     "Mönchebergstraße 50", "34125", "Kassel", "0561 870210", "Frau Graf"},
    {Kind::Market, 100, "", "Frischemarkt Huber", "Frischemarkt Huber e.K.", "Filiale Wehlheiden", "Kohlenstraße 70",
     "34121", "Kassel", "0561 22 4410", "Herr Huber"},
    {Kind::Market, 70, "", "Getränkemarkt Quelle", "Getränke Quelle GmbH", "", "Heinrich-Plett-Straße 30", "34132",
     "Kassel", "0561 403030", "Frau Albers"},
    {Kind::Market, 80, "", "Biomarkt Grünkern", "Grünkern Naturkost GmbH", "", "Wolfhager Straße 210", "34128",
     "Kassel", "0561 880440", "Herr Lenz"},
    {Kind::Factory, 100, "", "Metallbau Richter", "Richter Metallbau GmbH & Co. KG", "Werk 1", "Otto-Hahn-Straße 12",
     "34253", "Lohfelden", "0561 951120", "Herr Richter"},
    {Kind::Factory, 80, "", "Druckerei Lindner", "Lindner Druck GmbH", "", "Max-Planck-Straße 4", "34253", "Lohfelden",
     "0561 951800", "Frau Lindner"},
    {Kind::Factory, 90, "", "Logistikzentrum NH", "NH Logistik GmbH", "Halle 3", "Raiffeisenstraße 22", "34260",
     "Kaufungen", "05605 92250", "Herr Ott"},
    {Kind::Housing, 100, "M--D---", "Wohnanlage Lindenstraße 2-6", "WEG Lindenstraße 2-6", "c/o Roth Immobilien GmbH",
     "Lindenstraße 2-6", "34119", "Kassel", "0561 781212", "Herr Roth"},
    {Kind::Housing, 80, "-D--F--", "Wohnanlage Am Hang 15", "WEG Am Hang 15", "c/o Roth Immobilien GmbH", "Am Hang 15",
     "34131", "Kassel", "0561 781212", "Herr Roth"},
    {Kind::Housing, 110, "M-M----", "Wohnanlage Goethestraße 80", "Wohnungsbau Nordhessen eG", "Goethestraße 80-84",
     "Goethestraße 80", "34119", "Kassel", "0561 60090", "Frau Stein"},
    {Kind::Housing, 60, "-D-D---", "Mehrfamilienhaus Karlsstraße 9", "Erbengemeinschaft Pohl", "", "Karlsstraße 9",
     "34117", "Kassel", "0561 13579", "Herr Pohl"},
    {Kind::Housing, 100, "--M-F--", "Wohnanlage Parkblick", "WEG Parkblick", "c/o Wohnungsbau Nordhessen eG",
     "Am Fasanenhof 40", "34125", "Kassel", "0561 60090", "Frau Stein"},
    {Kind::Housing, 120, "M--D---", "Seniorenwohnen Sonnenhof", "Sonnenhof Seniorenwohnen gGmbH", "Haus A und B",
     "Tischbeinstraße 60", "34121", "Kassel", "0561 282800", "Frau Koch"},
    {Kind::Housing, 80, "-D--F--", "Wohnanlage Mühlenweg 1-3", "WEG Mühlenweg 1-3", "c/o Roth Immobilien GmbH",
     "Mühlenweg 1-3", "34246", "Vellmar", "0561 781212", "Herr Roth"},
    {Kind::Housing, 130, "--M-F--", "Studentenwohnheim Campus Nord", "Studierendenwerk Nordhessen", "Wohnheim Nord",
     "Moritzstraße 18", "34127", "Kassel", "0561 804250", "Herr Brandl"},
};

// Turns one kSites row into a DemoSite with the given number and an unscaled copy of its Kind's
// plan, then adjusts each plan entry in place.
DemoSite siteFrom(const SiteLine &line, int number)
{
    // The braced fields follow DemoSite's aggregate member order, so reordering that struct's
    // members would silently shift these values.
    DemoSite site{number,
                  QString::fromUtf8(line.match),
                  QString::fromUtf8(line.name1),
                  QString::fromUtf8(line.name2),
                  QString::fromUtf8(line.street),
                  QString::fromUtf8(line.zip),
                  QString::fromUtf8(line.city),
                  QString::fromUtf8(line.phone),
                  QString::fromUtf8(line.contact),
                  planOf(line.kind)};
    for (PlannedActivity &planned : site.plan) {
        // Only empty patterns are replaced, so a plan's own weekdays win over the site's days. The
        // days literals are plain ASCII patterns, so reading them as Latin-1 keeps them unchanged.
        if (planned.weekdays.isEmpty())
            planned.weekdays = QString::fromLatin1(line.days);
        // Scales minutes by sizePercent, rounds half away from zero and never goes below 2. For
        // example, 4 minutes at 80% gives 3.2, which rounds to 3. 3 minutes at 50% gives 1.5,
        // which rounds to 2. 3 minutes at 60% gives 1.8, which also rounds to 2.
        planned.minutes = std::max(2, int(std::lround(planned.minutes * line.sizePercent / 100.0)));
    }
    return site;
}

// Inclusive index list, so range(6, 8) gives 6, 7 and 8. When first is greater than last the list
// is empty.
QList<int> range(int first, int last)
{
    QList<int> indexes;
    for (int i = first; i <= last; ++i)
        indexes << i;
    return indexes;
}

// Assembles the whole catalog. Crew member lists are positions in c.staff and shift site lists are
// positions in kSites, so reordering either list changes who covers which site.
DemoCatalog buildCatalog()
{
    DemoCatalog c;
    c.company = {
        QStringLiteral("Musterreinigung GmbH"),
        QStringLiteral("Gebäudereinigung · Glasreinigung · Hausmeisterdienste"),
        QStringLiteral("Industriestraße 12"),
        QStringLiteral("34123"),
        QStringLiteral("Kassel"),
        QStringLiteral("0561 123456-0"),
        QStringLiteral("0561 123456-99"),
        QStringLiteral("info@musterreinigung.example"),
        QStringLiteral("www.musterreinigung.example"),
        QStringLiteral("Musterbank Nordhessen"),
        QStringLiteral("12345678"),
        QStringLiteral("1234567890"),
        QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                       "\\pard\\qc\\f0\\fs28\\b Musterreinigung GmbH\\b0\\par "
                       "\\fs18 Geb\\'e4udereinigung \\'b7 Glasreinigung \\'b7 Hausmeisterdienste\\par "
                       "Industriestra\\'dfe 12 \\'b7 34123 Kassel \\'b7 Telefon 0561 123456-0\\par}"),
        QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                       "\\pard\\qc\\f0\\fs16 Musterreinigung GmbH \\'b7 Gesch\\'e4ftsf\\'fchrerin Katrin Muster \\'b7 "
                       "Amtsgericht Kassel HRB 99999 \\'b7 Musterbank Nordhessen, Konto 1234567890\\par}"),
    };

    // Ids 1 to 20 are the ones planOf refers to. The two entries with negative ids form their own
    // category and appear in no plan.
    c.activities = {
        {1, QStringLiteral("Unterhalt"), QStringLiteral("Unterhaltsreinigung Büro"),
         QStringLiteral("Arbeitsplätze und frei geräumte Schreibtischflächen feucht abwischen, Telefone und "
                        "Bildschirmoberflächen trocken reinigen, Stühle an die Tische stellen.")},
        {2, QStringLiteral("Sanitär"), QStringLiteral("Sanitärreinigung"),
         QStringLiteral("WC-Becken, Urinale, Waschbecken und Armaturen reinigen und desinfizieren, Spiegel und "
                        "Fliesen im Spritzbereich feucht wischen, Boden nass wischen.")},
        {3, QStringLiteral("Unterhalt"), QStringLiteral("Papierkörbe leeren"),
         QStringLiteral("Papierkörbe leeren, Müllbeutel bei Bedarf wechseln, Wertstoffe getrennt zur "
                        "Sammelstelle bringen.")},
        {4, QStringLiteral("Boden"), QStringLiteral("Böden saugen"),
         QStringLiteral("Textile Bodenbeläge in Büros und Fluren saugen, auch Randbereiche und unter frei "
                        "zugänglichen Möbeln.")},
        {5, QStringLiteral("Boden"), QStringLiteral("Böden nass wischen"),
         QStringLiteral("Hartböden mit pH-neutralem Reiniger im Zweistufenverfahren nass wischen, Sockelleisten "
                        "mitnehmen.")},
        {6, QStringLiteral("Unterhalt"), QStringLiteral("Teeküche reinigen"),
         QStringLiteral("Arbeitsflächen, Spüle und Fronten reinigen, Spülmaschine ein- und ausräumen, "
                        "Kühlschrank außen abwischen.")},
        {7, QStringLiteral("Treppenhaus"), QStringLiteral("Treppenhausreinigung"),
         QStringLiteral("Stufen und Podeste kehren und nass wischen, Handläufe und Geländer feucht abwischen, "
                        "Briefkastenanlage reinigen.")},
        {8, QStringLiteral("Glas"), QStringLiteral("Glasreinigung innen"),
         QStringLiteral("Fenster, Glastüren und Trennwände innen streifenfrei reinigen, Rahmen feucht abwischen.")},
        {9, QStringLiteral("Glas"), QStringLiteral("Glasreinigung außen"),
         QStringLiteral("Schaufenster und Außenverglasung bis 3 m Höhe mit Einwascher und Abzieher reinigen.")},
        {10, QStringLiteral("Glas"), QStringLiteral("Fensterrahmen und Fensterbänke"),
         QStringLiteral("Fensterrahmen, Falze und Fensterbänke im Treppenhaus innen und außen feucht reinigen.")},
        {11, QStringLiteral("Sonderreinigung"), QStringLiteral("Grundreinigung Hartboden"),
         QStringLiteral("Alten Pflegefilm mit Grundreiniger lösen, maschinell schrubben, Flotte absaugen, Boden "
                        "neu einpflegen.")},
        {12, QStringLiteral("Sonderreinigung"), QStringLiteral("Teppichreinigung"),
         QStringLiteral("Teppichflächen im Sprühextraktionsverfahren reinigen, Flecken vorbehandeln, "
                        "Trocknungszeit beachten.")},
        {13, QStringLiteral("Hygiene"), QStringLiteral("Desinfektion Kontaktflächen"),
         QStringLiteral("Türklinken, Lichtschalter, Handläufe und Empfangstresen wischdesinfizieren; gelistetes "
                        "Mittel verwenden und die Einwirkzeit beachten.")},
        {14, QStringLiteral("Entsorgung"), QStringLiteral("Müllentsorgung und Wertstoffe"),
         QStringLiteral("Restmüll, Papier, Verpackungen und Glas zu den Sammelbehältern bringen, Standplatz "
                        "kehren.")},
        {15, QStringLiteral("Treppenhaus"), QStringLiteral("Aufzugsreinigung"),
         QStringLiteral("Kabine innen reinigen, Edelstahlflächen pflegen, Türführungsschienen aussaugen.")},
        {16, QStringLiteral("Unterhalt"), QStringLiteral("Eingangsbereich"),
         QStringLiteral("Sauberlaufzone absaugen, Eingangstüren und Klingelanlage reinigen, vor dem Eingang "
                        "kehren.")},
        {17, QStringLiteral("Boden"), QStringLiteral("Hallenboden maschinell"),
         QStringLiteral("Verkaufs- und Hallenflächen mit der Scheuersaugmaschine reinigen, Kassenzone und "
                        "Hauptgänge zuerst.")},
        {18, QStringLiteral("Außen"), QStringLiteral("Außenanlage und Gehweg"),
         QStringLiteral("Gehwege und Zufahrt kehren, Laub und Unrat aufnehmen; im Winter Räum- und Streudienst "
                        "nach Absprache.")},
        {19, QStringLiteral("Hygiene"), QStringLiteral("Verbrauchsmaterial auffüllen"),
         QStringLiteral("Seife, Papierhandtücher, Toilettenpapier und Desinfektionsmittel prüfen und auffüllen, "
                        "Bedarf an die Objektleitung melden.")},
        {20, QStringLiteral("Kontrolle"), QStringLiteral("Qualitätskontrolle"),
         QStringLiteral("Begehung durch die Objektleitung: Leistungen nach Leistungsverzeichnis prüfen, Mängel "
                        "mit dem Kunden besprechen und festhalten.")},
        {-2001, QStringLiteral("Steuerkarten"), QStringLiteral("Person geht"),
         QStringLiteral("Steuerkarte: erst den eigenen Ausweis, dann diese Karte scannen, wenn Sie den Einsatz "
                        "vorzeitig verlassen.")},
        {-2002, QStringLiteral("Steuerkarten"), QStringLiteral("Baustellenwechsel"),
         QStringLiteral("Steuerkarte: erst den eigenen Ausweis, dann diese Karte scannen, wenn Sie zu einem "
                        "anderen Objekt wechseln.")},
    };

    // Fifteen entries. staffNumber maps position i to firstStaffNumber + i, so positions 0 to 14
    // become 101 to 115.
    c.staff = {
        {QStringLiteral("Frau"), QStringLiteral("Becker"), QStringLiteral("Sabine"), QStringLiteral("Kirchweg 4"),
         QStringLiteral("34119"), QStringLiteral("Kassel"), QStringLiteral("0151 23456701"), QDate(1971, 3, 14)},
        {QStringLiteral("Frau"), QStringLiteral("Yilmaz"), QStringLiteral("Ayse"),
         QStringLiteral("Friedrich-Ebert-Straße 88"), QStringLiteral("34117"), QStringLiteral("Kassel"),
         QStringLiteral("0151 23456702"), QDate(1984, 7, 2)},
        {QStringLiteral("Herr"), QStringLiteral("Kowalski"), QStringLiteral("Marek"), QStringLiteral("Am Rain 12"),
         QStringLiteral("34225"), QStringLiteral("Baunatal"), QStringLiteral("0151 23456703"), QDate(1979, 11, 23)},
        {QStringLiteral("Frau"), QStringLiteral("Schulz"), QStringLiteral("Petra"), QStringLiteral("Lindenallee 3"),
         QStringLiteral("34246"), QStringLiteral("Vellmar"), QStringLiteral("0151 23456704"), QDate(1966, 5, 9)},
        {QStringLiteral("Herr"), QStringLiteral("Demir"), QStringLiteral("Mehmet"),
         QStringLiteral("Holländische Straße 140"), QStringLiteral("34127"), QStringLiteral("Kassel"),
         QStringLiteral("0151 23456705"), QDate(1990, 1, 30)},
        {QStringLiteral("Frau"), QStringLiteral("Nowak"), QStringLiteral("Anna"), QStringLiteral("Gartenstraße 9"),
         QStringLiteral("34260"), QStringLiteral("Kaufungen"), QStringLiteral("0151 23456706"), QDate(1988, 9, 17)},
        {QStringLiteral("Herr"), QStringLiteral("Hoffmann"), QStringLiteral("Jürgen"),
         QStringLiteral("Wilhelmshöher Allee 201"), QStringLiteral("34121"), QStringLiteral("Kassel"),
         QStringLiteral("0151 23456707"), QDate(1962, 12, 1)},
        {QStringLiteral("Frau"), QStringLiteral("Popescu"), QStringLiteral("Elena"),
         QStringLiteral("Leipziger Straße 55"), QStringLiteral("34123"), QStringLiteral("Kassel"),
         QStringLiteral("0151 23456708"), QDate(1993, 4, 21)},
        {QStringLiteral("Herr"), QStringLiteral("Wagner"), QStringLiteral("Thomas"), QStringLiteral("Dorfstraße 17"),
         QStringLiteral("34292"), QStringLiteral("Ahnatal"), QStringLiteral("0151 23456709"), QDate(1975, 8, 8)},
        {QStringLiteral("Frau"), QStringLiteral("Fischer"), QStringLiteral("Monika"), QStringLiteral("Bergstraße 2"),
         QStringLiteral("34233"), QStringLiteral("Fuldatal"), QStringLiteral("0151 23456710"), QDate(1969, 2, 26)},
        {QStringLiteral("Herr"), QStringLiteral("Petrovic"), QStringLiteral("Dragan"),
         QStringLiteral("Sandershäuser Straße 30"), QStringLiteral("34123"), QStringLiteral("Kassel"),
         QStringLiteral("0151 23456711"), QDate(1981, 6, 12)},
        {QStringLiteral("Frau"), QStringLiteral("Klein"), QStringLiteral("Andrea"), QStringLiteral("Schulstraße 6"),
         QStringLiteral("34225"), QStringLiteral("Baunatal"), QStringLiteral("0151 23456712"), QDate(1986, 10, 4)},
        {QStringLiteral("Frau"), QStringLiteral("Schmidt"), QStringLiteral("Karin"),
         QStringLiteral("Ahrensbergstraße 21"), QStringLiteral("34131"), QStringLiteral("Kassel"),
         QStringLiteral("0151 23456713"), QDate(1964, 7, 19)},
        {QStringLiteral("Herr"), QStringLiteral("Lehmann"), QStringLiteral("Uwe"), QStringLiteral("Mühlenweg 11"),
         QStringLiteral("34246"), QStringLiteral("Vellmar"), QStringLiteral("0151 23456714"), QDate(1972, 3, 3)},
        {QStringLiteral("Herr"), QStringLiteral("Krüger"), QStringLiteral("Stefan"), QStringLiteral("Tannenweg 5"),
         QStringLiteral("34128"), QStringLiteral("Kassel"), QStringLiteral("0151 23456715"), QDate(1977, 1, 11)},
    };

    c.firstStaffNumber = 101;
    c.firstSiteNumber = 1001;
    int number = c.firstSiteNumber;
    // Sites are numbered consecutively in kSites order. Index i gets 1001 + i, so the forty rows
    // run from 1001 to 1040.
    for (const SiteLine &line : kSites)
        c.sites << siteFrom(line, number++);
    // Number 999999 lies outside that consecutive range. The site reuses the company's street,
    // zip, city and phone, and its empty plan makes isDue never apply to it.
    c.standardSite = {999999,
                      QStringLiteral("Fahrzeiten / Allgemein"),
                      QStringLiteral("Musterreinigung GmbH"),
                      QStringLiteral("Fahrten, Rüsten, Lager"),
                      c.company.street,
                      c.company.zip,
                      c.company.city,
                      c.company.phone,
                      QStringLiteral("Frau Muster"),
                      {}};

    // The member lists use each staff position 0 to 14 exactly once. Shift site lists match the
    // index comment above kSites and leave no gap from 0 to 39. The first shift value is written
    // as hours * 60 + minutes, for example 5 * 60 + 30 = 330. The hex device ids are decoded by
    // crewScannerId. Only the last two crews set trailing flags, and the last crew's single shift
    // lists no sites.
    c.crews = {
        {QStringLiteral("Kolonne 1 Büros Mitte"),
         "0000000010470001",
         {0, 1, 2},
         {{5 * 60 + 30, range(0, 5)}, {15 * 60, range(6, 8)}}},
        {QStringLiteral("Kolonne 2 Baunatal/Vellmar"),
         "0000000010470002",
         {3, 4, 5},
         {{6 * 60, range(9, 14)}, {15 * 60, range(15, 17)}}},
        {QStringLiteral("Kolonne 3 Kassel Ost"),
         "0000000010470003",
         {6, 7, 8},
         {{6 * 60 + 30, range(18, 23)}, {16 * 60, range(24, 25)}}},
        {QStringLiteral("Nachtkolonne"), "0000000010470004", {9, 10, 11}, {{21 * 60 + 30, range(26, 31)}}},
        {QStringLiteral("Treppenhausdienst"), "0000000010470005", {12, 13}, {{8 * 60, range(32, 39)}}, true},
        {QStringLiteral("Objektleitung"), "0000000010470006", {14}, {{10 * 60, {}, 2}}, true, true},
    };
    // Reference day handed to isDue as planStart for every plan entry.
    c.planStart = QDate(2020, 1, 6);
    c.liveCrew = 0;
    c.liveShift = 0;
    // Matches activity id 20 in c.activities.
    c.inspectionActivity = 20;
    return c;
}

// Linear search of the template intervals by id. An unknown id falls back to 1 week rather than
// failing, so such an entry is scheduled with a one-week interval.
int intervalWeeks(int intervalId)
{
    for (const db::ExecutionInterval &interval : db::templateIntervals()) {
        if (interval.id == intervalId)
            return interval.weeks;
    }
    return 1;
}

} // namespace

// A function-local static, which C++ initializes exactly once even when first calls run
// concurrently. The returned reference stays valid for the rest of the program.
const DemoCatalog &demoCatalog()
{
    static const DemoCatalog kCatalog = buildCatalog();
    return kCatalog;
}

// With the demo catalog, index 0 gives 101 and index 14 gives 115.
int staffNumber(const DemoCatalog &catalog, int staffIndex)
{
    return catalog.firstStaffNumber + staffIndex;
}

// Decodes the crew's hex deviceId into bytes, renders those bytes as text with
// scanner::deviceIdText, and derives the numeric id from that text with scanner::scannerIdOf.
qint64 crewScannerId(const DemoCrew &crew)
{
    return scanner::scannerIdOf(scanner::deviceIdText(QByteArray::fromHex(crew.deviceId)));
}

bool isOftenMissed(int siteIndex)
{
    // True for site indexes ending in 3, which are 3, 13, 23 and 33 among the forty rows. A
    // negative index never matches, because C++ % keeps the sign of the left operand.
    return siteIndex % 10 == 3;
}

// Returns the member count of the first crew, checking crews and then shifts in order, whose shift
// lists the site index. For example, index 35 lies in the Treppenhausdienst range 32 to 39 and
// gives 2. An index no shift lists, such as 40, gives 1.
int crewSizeAt(const DemoCatalog &catalog, int siteIndex)
{
    for (const DemoCrew &crew : catalog.crews)
        for (const DemoShift &shift : crew.shifts)
            if (shift.sites.contains(siteIndex))
                return int(crew.members.size());
    return 1;
}

// Builds a schedule from the plan start, the week count for the entry's interval id and its
// weekday pattern, then asks whether day is due. Housing entries only have a pattern because
// siteFrom filled it in, so entries taken straight from planOf would reach the schedule with an
// empty pattern.
bool isDue(const PlannedActivity &planned, const QDate &planStart, const QDate &day)
{
    return plan::ActivitySchedule{planStart, intervalWeeks(planned.interval), planned.weekdays}.isDueOn(day);
}

} // namespace tekvora::demo
