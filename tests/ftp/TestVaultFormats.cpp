/*
 * Table-driven checks of the vault's pure format functions, none of which needs a server. They
 * cover the hex field cipher of the account table, the enciphered archive file (header, padding,
 * key derivation and refusal of damaged files), parsing of Unix-style listing lines, the filter
 * for archives offered for download, file-name and archive-name checks, and parsing of the host
 * field. Each slot reads its rows from the matching _data function through QFETCH. Files are
 * written to QTemporaryDir directories that are removed afterwards.
 */
#include "VaultFixture.h"
#include "ftp/ArchiveDescription.h"
#include "ftp/FieldCipher.h"
#include "ftp/FtpHost.h"
#include "ftp/ListingLine.h"
#include "ftp/VaultCipher.h"

#include <QTest>
#include <QtEndian>

using namespace tekvora;

/// The byte and text formats of the vault: the field cipher of the account table, the enciphered archive,
/// listing lines, archive names and host fields.
class TestVaultFormats : public QObject
{
    Q_OBJECT

private slots:
    void fieldCipher_data();
    void fieldCipher();
    void fieldCipherRefusesDamage_data();
    void fieldCipherRefusesDamage();
    void unstorableCharacters();

    void archiveSizes_data();
    void archiveSizes();
    void knownAnswer();
    void keyText_data();
    void keyText();
    void decipherRefusesDamage_data();
    void decipherRefusesDamage();
    void wrongKeyGivesNoArchive();

    void listingLine_data();
    void listingLine();
    void offeredForDownload_data();
    void offeredForDownload();
    void plainFileName_data();
    void plainFileName();
    void archiveDescription_data();
    void archiveDescription();

    void host_data();
    void host();
    void hostRefused_data();
    void hostRefused();
};

// Each stored value has two hex digits per character of plain text: 20 characters give 40 digits,
// the single umlaut gives 2, and empty text gives empty text.
void TestVaultFormats::fieldCipher_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("stored");

    // Worked out by hand from the shift register, independently of the program.
    QTest::addRow("a 20-character password, 40 hex digits") << "ABCDEFGHIJKLMNOPQRST"
                                                            << "EB8357303B023C912D4271726EF2E223F44E1D14";
    QTest::addRow("host") << "ftp.norka-service.de"
                          << "CCB5645A102B09B20525495B51CAC410C0322A25";
    QTest::addRow("empty") << ""
                           << "";
    QTest::addRow("umlaut, one byte") << "ä"
                                      << "4E";
}

void TestVaultFormats::fieldCipher()
{
    QFETCH(QString, plain);
    QFETCH(QString, stored);

    // Enciphering gives upper-case hex, while deciphering must also accept the same digits in
    // lower case.
    QCOMPARE(ftp::encipherField(plain), stored);
    QCOMPARE(ftp::decipherField(stored), std::optional<QString>(plain));
    QCOMPARE(ftp::decipherField(stored.toLower()), std::optional<QString>(plain));
}

// Any value that is not an even-length run of hex digits must give nullopt, including an embedded
// blank and readable plain text.
void TestVaultFormats::fieldCipherRefusesDamage_data()
{
    QTest::addColumn<QString>("stored");

    QTest::addRow("odd length") << "EB8";
    QTest::addRow("not hex") << "EB83ZZ";
    QTest::addRow("plain text") << "geheim";
    QTest::addRow("blank inside") << "EB 357";
}

void TestVaultFormats::fieldCipherRefusesDamage()
{
    QFETCH(QString, stored);
    QCOMPARE(ftp::decipherField(stored), std::nullopt);
}

// Only characters that cannot be stored are returned, each once in order of first appearance:
// "✓✓ж" gives "✓ж", while umlauts, ß and € count as storable.
void TestVaultFormats::unstorableCharacters()
{
    QCOMPARE(ftp::unstorableCharacters(QStringLiteral("Grüße €")), QString());
    QCOMPARE(ftp::unstorableCharacters(QStringLiteral("Kennwort✓✓ж")), QStringLiteral("✓ж"));
}

void TestVaultFormats::archiveSizes_data()
{
    QTest::addColumn<int>("plainSize");
    QTest::addColumn<int>("storedSize");

    // Worked sizes: 1000 bytes are padded to 1008 (63 blocks of 16) plus the 4-byte header. 1024
    // bytes need no padding, an empty archive is only the header, and one byte fills a whole
    // 16-byte block.
    QTest::addRow("1,000 bytes, last block filled up") << 1000 << 4 + 1008;
    QTest::addRow("1,024 bytes, whole blocks") << 1024 << 4 + 1024;
    QTest::addRow("empty") << 0 << 4;
    QTest::addRow("one byte") << 1 << 4 + 16;
}

void TestVaultFormats::archiveSizes()
{
    QFETCH(int, plainSize);
    QFETCH(int, storedSize);

    QTemporaryDir dir;
    // Every row takes a prefix of the same 2000 deterministic bytes, so plainSize sets only the
    // length.
    const QByteArray plain = test::archiveBytes("x", 2000).left(plainSize);
    test::writeFile(dir.path() + "/plain", plain);
    QVERIFY(ftp::encipherArchive(dir.path() + "/plain", dir.path() + "/vault", QStringLiteral("k")).ok());
    const QByteArray stored = test::readAll(dir.path() + "/vault");
    QCOMPARE(stored.size(), storedSize);
    // The header holds the plain length, not the padded one, as a little-endian 32-bit integer;
    // the decipher step below depends on it to cut off the padding.
    QCOMPARE(qFromLittleEndian<qint32>(stored.constData()), plainSize);
    QVERIFY(ftp::decipherArchive(dir.path() + "/vault", dir.path() + "/back", QStringLiteral("k")).ok());
    QCOMPARE(test::readAll(dir.path() + "/back"), plain);
}

// FIPS 197, appendix C.1: key 000102...0f, plain 00112233...ff.
void TestVaultFormats::knownAnswer()
{
    // The sixteen characters with codes 0 to 15 become the key bytes 00 to 0f. The expected file
    // is the header 10000000 (16, little-endian) followed by exactly one block. A 16-byte archive
    // therefore gets no extra padding block, and its only block matches the standard's expected
    // output.
    QTemporaryDir dir;
    test::writeFile(dir.path() + "/plain", QByteArray::fromHex("00112233445566778899aabbccddeeff"));
    QString key;
    for (char16_t c = 0; c < 16; ++c)
        key += QChar(c);
    QVERIFY(ftp::encipherArchive(dir.path() + "/plain", dir.path() + "/vault", key).ok());
    QCOMPARE(test::readAll(dir.path() + "/vault").toHex(), QByteArray("10000000"
                                                                      "69c4e0d86a7b0430d8cdb78070b4c55a"));
}

void TestVaultFormats::keyText_data()
{
    QTest::addColumn<QString>("keyText");
    QTest::addColumn<QByteArray>("key");

    // Worked examples: text is cut to 16 bytes or padded with blanks to 16, and each character up
    // to U+00FF becomes one byte, so "ü" is the single byte fc.
    QTest::addRow("20 characters use the first 16") << "ABCDEFGHIJKLMNOPQRST" << QByteArray("ABCDEFGHIJKLMNOP");
    QTest::addRow("3 characters get 13 blanks") << "abc" << QByteArray("abc             ");
    QTest::addRow("umlauts are one byte each") << "Schlüssel"
                                               << QByteArray("Schl\xfc"
                                                             "ssel       ");
}

void TestVaultFormats::keyText()
{
    QFETCH(QString, keyText);
    QFETCH(QByteArray, key);

    QCOMPARE(ftp::vaultKey(keyText), key);
    // Enciphering with the text and with its key bytes as text gives the same file.
    QTemporaryDir dir;
    test::writeFile(dir.path() + "/plain", test::archiveBytes("x", 100));
    QVERIFY(ftp::encipherArchive(dir.path() + "/plain", dir.path() + "/a", keyText).ok());
    // Passing the key bytes back as Latin-1 text must give the same vault file, so vaultKey maps
    // its own output to itself.
    QVERIFY(ftp::encipherArchive(dir.path() + "/plain", dir.path() + "/b", QString::fromLatin1(key)).ok());
    QCOMPARE(test::readAll(dir.path() + "/a"), test::readAll(dir.path() + "/b"));
}

void TestVaultFormats::decipherRefusesDamage_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("reason");

    // The four header bytes encode a length of 1000, so a whole file must be 4 + 1008 = 1012
    // bytes. A 992-byte body gives 996 bytes, too short; a 1024-byte body gives 1028, too long; a
    // 1000-byte body is not a multiple of 16. ffffffff read as a signed value is −1, hence the
    // negative-length row.
    const QByteArray length1000 = QByteArray::fromHex("e8030000");
    QTest::addRow("empty file") << QByteArray() << "Die Datei ist zu kurz: ihr fehlt die Längenangabe (4 Bytes).";
    QTest::addRow("negative length") << (QByteArray::fromHex("ffffffff") + QByteArray(16, 'x'))
                                     << "Die Längenangabe der Datei ist negativ.";
    QTest::addRow("not whole blocks") << (length1000 + QByteArray(1000, 'x'))
                                      << "Die Datei ist beschädigt: ihre Länge nach der Längenangabe ist kein "
                                         "Vielfaches von 16.";
    QTest::addRow("shorter than its length") << (length1000 + QByteArray(992, 'x'))
                                             << "Die Datei ist kürzer als ihre Längenangabe (996 statt 1012 Bytes): "
                                                "sie ist unvollständig.";
    QTest::addRow("longer than its length") << (length1000 + QByteArray(1024, 'x'))
                                            << "Die Datei ist länger als ihre Längenangabe (1028 statt 1012 Bytes).";
}

void TestVaultFormats::decipherRefusesDamage()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    test::writeFile(dir.path() + "/vault", stored);
    const auto result = ftp::decipherArchive(dir.path() + "/vault", dir.path() + "/plain", QStringLiteral("k"));
    QVERIFY(!result);
    QCOMPARE(result.errorText(), reason);
    // A refused file must not leave even a partial output file behind.
    QVERIFY(!QFile::exists(dir.path() + "/plain"));
}

// decipherToArchive writes onto an archive name that already exists. With the wrong key the result
// is rejected, the old content "keep" stays, and the directory still holds exactly three files
// (plain, vault, target), so no temporary file is left. With the right key the same call must
// replace the existing file.
void TestVaultFormats::wrongKeyGivesNoArchive()
{
    QTemporaryDir dir;
    const QByteArray archive = test::archiveBytes("x", 1000);
    test::writeFile(dir.path() + "/plain", archive);
    QVERIFY(ftp::encipherArchive(dir.path() + "/plain", dir.path() + "/vault", QStringLiteral("richtig")).ok());
    test::writeFile(dir.path() + "/FB20260105Bv000.CC9", "keep");

    const auto wrong =
        ftp::decipherToArchive(dir.path() + "/vault", dir.path() + "/FB20260105Bv000.CC9", QStringLiteral("falsch"));
    QVERIFY(!wrong);
    QCOMPARE(wrong.errorText(), QStringLiteral("Das Ergebnis ist keine Sicherungsdatei: der Chiffrierschlüssel ist "
                                               "falsch oder die Datei beschädigt."));
    QCOMPARE(test::readAll(dir.path() + "/FB20260105Bv000.CC9"), QByteArray("keep"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);

    QVERIFY(
        ftp::decipherToArchive(dir.path() + "/vault", dir.path() + "/FB20260105Bv000.CC9", QStringLiteral("richtig"))
            .ok());
    QCOMPARE(test::readAll(dir.path() + "/FB20260105Bv000.CC9"), archive);
}

// Only Unix-style lines give an entry. Worked cases: nine fields, or eight when field five is a
// month name because the group column is missing. The type letter is upper-cased, a size that is
// not a number becomes 0 while the entry is kept, and the name is the rest of the line with runs
// of blanks joined to one. Summary lines, DOS lines and garbage give none.
void TestVaultFormats::listingLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("hasEntry");
    QTest::addColumn<QString>("type");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("name");

    QTest::addRow("unix") << "-rw-r--r--   1 ftp      ftp        1024 Jan 31  2006 FB20060131Hv002.CC9" << true << "-"
                          << qint64(1024) << "FB20060131Hv002.CC9";
    QTest::addRow("8 fields, month name in field 5, no group column")
        << "-rw-r--r-- 1 ftp 1024 Jan 31 2006 FB20060131Hv002.CC9" << true << "-" << qint64(1024)
        << "FB20060131Hv002.CC9";
    QTest::addRow("8 fields, number in field 5")
        << "-rw-r--r-- 1 ftp ftp 1024 31 2006 FB20060131Hv002.CC9" << false << "" << qint64(0) << "";
    QTest::addRow("directory") << "drwxr-xr-x 2 ftp ftp 4096 Jan 31 2006 tresor" << true << "D" << qint64(4096)
                               << "tresor";
    QTest::addRow("name with blanks, runs of blanks become one")
        << "-rw-r--r-- 1 a b 7 Dec 13 04:50 Meine   Sicherung.CC9" << true << "-" << qint64(7) << "Meine Sicherung.CC9";
    QTest::addRow("size no number") << "-rw-r--r-- 1 a b viel Dec 13 04:50 x.CC9" << true << "-" << qint64(0)
                                    << "x.CC9";
    QTest::addRow("lower-case type letter")
        << "lrwxrwxrwx 1 a b 9 Dec 13 04:50 link -> ziel" << true << "L" << qint64(9) << "link -> ziel";
    QTest::addRow("summary line") << "total 12" << false << "" << qint64(0) << "";
    QTest::addRow("empty") << "" << false << "" << qint64(0) << "";
    QTest::addRow("garbage") << "\x01\x02 ### ;;; \xff" << false << "" << qint64(0) << "";
    QTest::addRow("DOS listing") << "01-31-06  10:00AM       1024 FB20060131Hv002.CC9" << false << "" << qint64(0)
                                 << "";
}

void TestVaultFormats::listingLine()
{
    QFETCH(QString, line);
    QFETCH(bool, hasEntry);
    QFETCH(QString, type);
    QFETCH(qint64, size);
    QFETCH(QString, name);

    const auto entry = ftp::readListingLine(line);
    QCOMPARE(entry.has_value(), hasEntry);
    if (!entry)
        return;
    // entry->type is a single character, wrapped in a QString to compare it with the table column.
    QCOMPARE(QString(entry->type), type);
    QCOMPARE(entry->size, size);
    QCOMPARE(entry->name, name);
}

// Only plain files ("-") with a well-formed archive name are offered. A kind letter limits the
// offer to that kind, while an empty kind, passed as a null QChar, accepts any. Directories,
// unknown types, dot-prefixed names and four-digit serials are refused.
void TestVaultFormats::offeredForDownload_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("offered");

    QTest::addRow("archive of the kind") << "-"
                                         << "FB20060131Hv002.CC9"
                                         << "H" << true;
    QTest::addRow("other kind") << "-"
                                << "FB20060131Bv002.CC9"
                                << "H" << false;
    QTest::addRow("any kind") << "-"
                              << "FB20060131Bv002.CC9"
                              << "" << true;
    QTest::addRow("directory") << "D"
                               << "FB20060131Hv002.CC9"
                               << "H" << false;
    QTest::addRow("unreadable") << "?"
                                << "FB20060131Hv002.CC9"
                                << "H" << false;
    QTest::addRow("hidden") << "-"
                            << ".B20060131Hv002.CC9"
                            << "H" << false;
    QTest::addRow("serial above 999") << "-"
                                      << "FB20060131Hv1000.CC9"
                                      << "H" << false;
}

void TestVaultFormats::offeredForDownload()
{
    QFETCH(QString, type);
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, offered);

    // The size field is set to 1 and plays no part in the decision.
    const ftp::ListingEntry entry{type.at(0), 1, name};
    QCOMPARE(ftp::isOfferedForDownload(entry, kind.isEmpty() ? QChar() : kind.at(0)), offered);
}

// Blanks are allowed inside a name, but a name is refused if it is empty, is "..", contains a
// control character, or contains either path separator.
void TestVaultFormats::plainFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");

    QTest::addRow("archive") << "FB20060131Hv002.CC9" << true;
    QTest::addRow("blanks") << "FB 2006 0131Hv002.CC9" << true;
    QTest::addRow("slash") << "../../20060131Hv002.C" << false;
    QTest::addRow("backslash") << "..\\..\\0060131Hv002.C" << false;
    QTest::addRow("dot dot") << ".." << false;
    QTest::addRow("control character") << QString("FB2006\n131Hv002.CC9") << false;
    QTest::addRow("empty") << "" << false;
}

void TestVaultFormats::plainFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(ftp::isPlainFileName(name), plain);
}

// The letter after the date picks the kind: H, B and G each map to their own text, and the date is
// rewritten day first. A different letter or extension, or a 20-character name (a four-digit
// serial), gives the unknown-format text.
void TestVaultFormats::archiveDescription_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    QTest::addRow("auxiliary") << "FB20060131Hv002.CC9"
                               << "Hilfsdaten vom 31.01.2006 Version 002";
    QTest::addRow("movement") << "FB20260105Bv000.CC9"
                              << "Datenbanken vom 05.01.2026 Version 000";
    QTest::addRow("complete") << "FB20261231Gv999.CC9"
                              << "Gesamtsicherung vom 31.12.2026 Version 999";
    QTest::addRow("unknown kind") << "FB20060131Xv002.CC9"
                                  << "Unbekanntes Sicherungsformat";
    QTest::addRow("other extension") << "FB20060131Hv002.ZIP"
                                     << "Unbekanntes Sicherungsformat";
    QTest::addRow("20 characters") << "FB20060131Hv1000.CC9"
                                   << "Unbekanntes Sicherungsformat";
}

void TestVaultFormats::archiveDescription()
{
    QFETCH(QString, name);
    QFETCH(QString, description);
    QCOMPARE(ftp::describeArchiveName(name), description);
}

void TestVaultFormats::host_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QString>("url");

    QTest::addRow("name") << "ftp.example.de"
                          << "ftp.example.de" << 21 << false << "ftp://ftp.example.de:21/d/";
    QTest::addRow("name:port") << " ftp.example.de:2121 "
                               << "ftp.example.de" << 2121 << false << "ftp://ftp.example.de:2121/d/";
    QTest::addRow("ftps") << "FTPS://ftp.example.de"
                          << "ftp.example.de" << 21 << true << "ftp://ftp.example.de:21/d/";
    QTest::addRow("ftps with port") << "ftps://127.0.0.1:990/"
                                    << "127.0.0.1" << 990 << true << "ftp://127.0.0.1:990/d/";
    QTest::addRow("IPv6") << "[::1]:2121"
                          << "::1" << 2121 << false << "ftp://[::1]:2121/d/";
}

void TestVaultFormats::host()
{
    QFETCH(QString, text);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(bool, tls);
    QFETCH(QString, url);

    const auto endpoint = ftp::parseFtpHost(text);
    QVERIFY2(endpoint.ok(), qPrintable(endpoint.errorText()));
    QCOMPARE(endpoint.value().host, host);
    QCOMPARE(endpoint.value().port, port);
    QCOMPARE(endpoint.value().tls, tls);
    QCOMPARE(endpoint.value().url(QStringLiteral("d")), url);
    // With a file name, url percent-encodes the blank in the directory and the '#' in the file
    // name, and it appends both to the base URL that url({}) gives.
    QCOMPARE(endpoint.value().url(QStringLiteral("Mein Tresor/2026"), QStringLiteral("a#b.CC9")),
             endpoint.value().url({}) + QStringLiteral("Mein%20Tresor/2026/a%23b.CC9"));
}

// Any whitespace inside the name, a tab included, is refused. A port must be a number from 1 to
// 65535 and must follow the colon. A path, a user part or a scheme other than ftp or ftps makes
// the host invalid. Text that is only blanks gets the missing-name message instead.
void TestVaultFormats::hostRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::addRow("blank inside") << "ftp.example .de"
                                  << "Der FTP-Hostname \"ftp.example .de\" enthält Leerzeichen.";
    QTest::addRow("tab inside") << "ftp\texample.de"
                                << "Der FTP-Hostname \"ftp\texample.de\" enthält Leerzeichen.";
    QTest::addRow("port not a number") << "ftp.example.de:abc"
                                       << "Der FTP-Hostname \"ftp.example.de:abc\" nennt keinen gültigen Port (1 bis "
                                          "65535).";
    QTest::addRow("port too large") << "ftp.example.de:70000"
                                    << "Der FTP-Hostname \"ftp.example.de:70000\" nennt keinen gültigen Port (1 bis "
                                       "65535).";
    QTest::addRow("empty port") << "ftp.example.de:"
                                << "Der FTP-Hostname \"ftp.example.de:\" nennt keinen gültigen "
                                   "Port (1 bis 65535).";
    QTest::addRow("path") << "ftp.example.de/tresor"
                          << "Der FTP-Hostname \"ftp.example.de/tresor\" ist ungültig.";
    QTest::addRow("user in host") << "user@ftp.example.de"
                                  << "Der FTP-Hostname \"user@ftp.example.de\" ist ungültig.";
    QTest::addRow("other scheme") << "http://ftp.example.de"
                                  << "Der FTP-Hostname \"http://ftp.example.de\" ist ungültig.";
    QTest::addRow("empty") << "   "
                           << "Sie haben keinen Hostnamen eingegeben";
}

void TestVaultFormats::hostRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, message);

    const auto endpoint = ftp::parseFtpHost(text);
    QVERIFY(!endpoint);
    QCOMPARE(endpoint.errorText(), message);
}

QTEST_GUILESS_MAIN(TestVaultFormats)
#include "TestVaultFormats.moc"
