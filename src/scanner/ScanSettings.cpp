/*
 * Keeps the scanner's three settings as KEY=value lines in a file in the scanner directory.
 * Loading first creates a missing file with the defaults. It then starts from the caller's values
 * with the port set to "3", and each known key with a non-empty value overrides its field. Saving
 * rewrites the whole file through QSaveFile, so a failed write leaves the previous file untouched.
 */
#include "scanner/ScanSettings.h"

#include "scanner/ScannerTexts.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace tekvora::scanner {

namespace {

QByteArray settingsText(const ScanSettings &settings)
{
    // Lines end with CR LF; reading trims each line, so the CR does not end up in a value.
    return "SCANPORT=" + settings.port.toUtf8() + "\r\nSTOBJEKT=" + settings.standardSite.toUtf8()
           + "\r\nSTPERSON=" + settings.standardPerson.toUtf8() + "\r\n";
}

bool writeSettings(const QString &path, const ScanSettings &settings)
{
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit; if open or write fails, commit is never
    // reached and the temporary file is dropped.
    return file.open(QIODevice::WriteOnly) && file.write(settingsText(settings)) >= 0 && file.commit();
}

} // namespace

QString scanSettingsPath(const QString &scanDir)
{
    return QDir(scanDir).filePath(QStringLiteral("Scandata.ini"));
}

ScanSettings unreadScanSettings(const ScanSettings &current)
{
    ScanSettings result = current;
    result.port = QStringLiteral("3");
    return result;
}

app::Result<ScanSettings> loadScanSettings(const QString &path, const ScanSettings &current)
{
    // Only a missing file is created; an existing one, even empty, is read as it is.
    if (!QFile::exists(path) && !writeSettings(path, ScanSettings{}))
        return app::failure(texts::iniCreateFailed.arg(QDir::toNativeSeparators(path)));
    ScanSettings result = unreadScanSettings(current);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return app::failure(texts::iniReadFailed.arg(QDir::toNativeSeparators(path)));
    while (!file.atEnd()) {
        // Keys ignore case and the spaces around '=', so " stobjekt = 123 " sets standardSite to
        // "123"; lines without '=' and unknown keys are skipped.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed().toUpper();
        const QString value = line.mid(eq + 1).trimmed();
        // An empty value keeps the starting value: "3" for the port, the caller's value for the
        // two numbers.
        if (value.isEmpty())
            continue;
        if (key == QLatin1String("SCANPORT"))
            result.port = value;
        else if (key == QLatin1String("STOBJEKT"))
            result.standardSite = value;
        else if (key == QLatin1String("STPERSON"))
            result.standardPerson = value;
    }
    return result;
}

app::Result<> saveScanSettings(const QString &path, const ScanSettings &settings)
{
    if (!writeSettings(path, settings))
        return app::failure(texts::iniWriteFailed.arg(QDir::toNativeSeparators(path)));
    return {};
}

} // namespace tekvora::scanner
