#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace tekvora::demo {

// The demo client "Musterreinigung GmbH": a cleaning contractor with five crews and a site manager.
// Everything the demo writes into the master data and everything its crews scan comes from here.

struct DemoCompany
{
    QString name;
    QString line2;
    QString street;
    QString zip;
    QString city;
    QString phone;
    QString fax;
    QString email;
    QString internet;
    QString bankName;
    QString bankCode;
    QString account;
    QString listHeading; ///< formatted text (RTF) printed above every list
    QString listFooter;  ///< formatted text (RTF) printed below every list
};

struct DemoActivity
{
    int number;
    QString group;
    QString name;
    QString longText; ///< plain text, which the formatted long-text field also takes
};

struct DemoPerson
{
    QString salutation;
    QString lastName;
    QString firstName;
    QString street;
    QString zip;
    QString city;
    QString mobile;
    QDate birthday;
};

/// One planned activity of a site ("OTaetNeu"): section, activity number, weekdays ("MDMDF--": a letter for
/// each working day from Monday, "-" for a day off), execution interval (`AI_ID`) and the crew's minutes.
struct PlannedActivity
{
    QString section;
    int activity;
    QString weekdays;
    int interval;
    int minutes;
};

struct DemoSite
{
    int number;
    QString match;
    QString name1;
    QString name2;
    QString street;
    QString zip;
    QString city;
    QString phone;
    QString contact;
    QList<PlannedActivity> plan;
};

/// A working period of a crew: it starts at `startMinute` (minutes after midnight) and visits the sites
/// (indexes into the catalog's sites) that have an activity due that day, in this order. An inspection
/// round visits `inspections` sites drawn from all sites instead.
struct DemoShift
{
    int startMinute;
    QList<int> sites;
    int inspections = 0;
};

/// A crew with its scanner. An unbound scanner needs the staff badges at the first site of a shift; a
/// bound one counts for its holder. Crews that scan out scan the site again when they leave, so their
/// travel lands on the standard site.
struct DemoCrew
{
    QString name;
    QByteArray deviceId; ///< 16 hexadecimal digits, as the scanner reports them
    QList<int> members;  ///< indexes into the catalog's staff
    QList<DemoShift> shifts;
    bool scansOut = false;
    bool bound = false;
};

struct DemoCatalog
{
    DemoCompany company;
    QList<DemoActivity> activities;
    QList<DemoPerson> staff;
    QList<DemoSite> sites;
    DemoSite standardSite;
    QList<DemoCrew> crews;
    int firstStaffNumber;
    int firstSiteNumber;
    QDate planStart; ///< first date ("Ersttermin") of every planned activity; a Monday
    int liveCrew;    ///< the crew whose scanner the live demo emulates
    int liveShift;
    int inspectionActivity;
};

const DemoCatalog &demoCatalog();

/// Staff number of the catalog's i-th person.
int staffNumber(const DemoCatalog &catalog, int staffIndex);

/// The scanner id the program derives from a crew's device id.
qint64 crewScannerId(const DemoCrew &crew);

/// Whether the crews now and then miss a planned visit of the site (every tenth site), so the plan comparison and
/// the exception list have missed days to show.
bool isOftenMissed(int siteIndex);

/// How many work at a site on a visit: the members of the crew whose shift serves it, else one.
int crewSizeAt(const DemoCatalog &catalog, int siteIndex);

/// True when the planned activity, first due on `planStart`, is due on `day` by the site plan's rule.
bool isDue(const PlannedActivity &planned, const QDate &planStart, const QDate &day);

} // namespace tekvora::demo
