/*
 * Reads, writes and claims the marker file that makes a directory a demo root. The marker holds
 * four key=value lines: state, seed, last filled day and live day, with dates in ISO form and
 * empty when invalid. claimDemoRoot tries readDemoMarker first, so an existing marker wins over
 * the seed passed in.
 */
#include "demo/DemoRoot.h"

#include "demo/DemoTexts.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace tekvora::demo {

namespace {

// On reading, any Stand value other than kComplete counts as unfinished.
const QString kComplete = QStringLiteral("fertig");
const QString kFilling = QStringLiteral("im Aufbau");

QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

} // namespace

QString demoMarkerFile(const QString &root)
{
    return QDir(root).filePath(QStringLiteral("Demo.ini"));
}

// Lines without '=' and unknown keys are skipped. Missing keys keep the DemoMarker defaults (seed
// 1). A seed that does not parse becomes 0, and a date that does not parse becomes invalid.
std::optional<DemoMarker> readDemoMarker(const QString &root)
{
    QFile file(demoMarkerFile(root));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    DemoMarker marker;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("Stand"))
            marker.complete = value == kComplete;
        else if (key == QLatin1String("Saat"))
            marker.seed = value.toULongLong();
        else if (key == QLatin1String("GefuelltBis"))
            marker.filledThrough = QDate::fromString(value, Qt::ISODate);
        else if (key == QLatin1String("LiveTag"))
            marker.liveDay = QDate::fromString(value, Qt::ISODate);
    }
    return marker;
}

app::Result<> writeDemoMarker(const QString &root, const DemoMarker &marker)
{
    const QString path = demoMarkerFile(root);
    const QString text = QStringLiteral("Stand=%1\nSaat=%2\nGefuelltBis=%3\nLiveTag=%4\n")
                             .arg(marker.complete ? kComplete : kFilling)
                             .arg(marker.seed)
                             .arg(dateText(marker.filledThrough), dateText(marker.liveDay));
    // QSaveFile writes to a separate file and replaces the marker only on commit(), so a failed
    // write leaves the old marker in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        return app::failure(texts::fileNotWritten(path));
    return {};
}

app::Result<DemoMarker> claimDemoRoot(const QString &root, quint64 seed)
{
    if (std::optional<DemoMarker> marker = readDemoMarker(root))
        return *marker;
    const QDir dir(root);
    // A directory with any entry, hidden or system ones included, but no marker is refused. A
    // missing or empty one is created, and mkpath also succeeds when the directory already exists.
    if (dir.exists() && !dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return app::failure(texts::notADemoRoot(root));
    if (!QDir().mkpath(root))
        return app::failure(texts::rootNotCreated(root));
    DemoMarker marker;
    marker.seed = seed;
    if (app::Result<> written = writeDemoMarker(root, marker); !written)
        return written.error();
    return marker;
}

} // namespace tekvora::demo
