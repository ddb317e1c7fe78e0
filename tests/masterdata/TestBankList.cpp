/*
 * Checks the bank list reader at three levels. bankOfLine is tested on single fixed-width lines,
 * readBankList on a whole file for removing duplicates, and importBankList on writes into the
 * Banken table of a temporary store. storedBanks reads that table back in insertion order.
 * BankFile writes raw bytes, or CRLF-terminated lines, into a temporary file. The import tests
 * first seed one old row, then check that a refused file leaves it as the only row.
 */
#include "app/ProgressSink.h"
#include "db/SqlHelpers.h"
#include "BankLines.h"
#include "masterdata/BankList.h"
#include "support/RecordingProgress.h"
#include "support/TempDatabase.h"
#include "support/UnboundedInput.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora;
using namespace tekvora::masterdata;
using tekvora::test::bankLine;

namespace {

QList<Bank> storedBanks(QSqlDatabase db)
{
    QList<Bank> banks;
    // Ordering by rowid returns rows in the order they were inserted, which lets the tests check
    // the order the import wrote them.
    QSqlQuery query(QStringLiteral("SELECT BankName, BankBLZ FROM Banken ORDER BY rowid"), db);
    while (query.next())
        banks.append({query.value(0).toString(), query.value(1).toString()});
    return banks;
}

struct BankFile
{
    QTemporaryDir dir;
    // Built from dir, so dir must stay declared first to exist when path is initialised.
    QString path = dir.filePath("blz.txt");

    // The file closes when it leaves scope, so the bytes are on disk before the caller reads the
    // path.
    void write(const QByteArray &bytes) const
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Every line, the last one included, ends in CRLF.
    void writeLines(const QStringList &lines) const { write(lines.join("\r\n").toLatin1() + "\r\n"); }
};

} // namespace

class TestBankList : public QObject
{
    Q_OBJECT

private slots:
    void lineRules_data();
    void lineRules();
    void namesAreUniqueAndKeepTheFirstCode();
    void importReplacesTheListAndCounts();
    void rejectedFilesKeepTheOldList_data();
    void rejectedFilesKeepTheOldList();
    // The rows come from a shared helper, which lists the kinds of input that placeUnboundedInput
    // can put in place.
    void unboundedFilesKeepTheOldList_data() { test::addUnboundedInputRows(); }
    void unboundedFilesKeepTheOldList();
};

void TestBankList::lineRules_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name"); // empty: the line is passed over
    QTest::addColumn<QString>("code");
    QTest::addRow("main office") << bankLine("10010010", "Postbank Ndl der DB PFK")
                                 << "Postbank Ndl der DB PFK, 10117 Berlin"
                                 << "10010010";
    QTest::addRow("branch") << bankLine("10010010", "Postbank", "10117", "Berlin", u'2') << ""
                            << "";
    QTest::addRow("code zero") << bankLine("00000000", "Nullbank") << ""
                               << "";
    QTest::addRow("code not a number") << bankLine("1001X010", "Xbank") << ""
                                       << "";
    // Both a shortened line and one with a trailing space are passed over, so only a line of
    // exactly the full length is read.
    QTest::addRow("line too short") << bankLine("10010010", "Postbank").left(187) << ""
                                    << "";
    QTest::addRow("line too long") << bankLine("10010010", "Postbank") + u' ' << ""
                                   << "";
    // The joined name is cut after its 40th character, here in the middle of the place name.
    QTest::addRow("41 characters cut to 40")
        << bankLine("20050550", "Hamburger Sparkasse Sonder", "20457", "Hamburg Sonderkonten")
        << "Hamburger Sparkasse Sonder, 20457 Hambur"
        << "20050550";
    // Umlauts in the name and in the place are kept as they are.
    QTest::addRow("umlauts") << bankLine("70150000", "Stadtsparkasse München", "80331", "München")
                             << "Stadtsparkasse München, 80331 München"
                             << "70150000";
}

void TestBankList::lineRules()
{
    QFETCH(QString, line);
    QFETCH(QString, name);
    QFETCH(QString, code);
    const std::optional<Bank> bank = bankOfLine(line);
    // A line that is passed over must give no value at all, not a bank with empty fields.
    QCOMPARE(bank.has_value(), !name.isEmpty());
    if (bank) {
        QCOMPARE(bank->name, name);
        QCOMPARE(bank->code, code);
    }
}

void TestBankList::namesAreUniqueAndKeepTheFirstCode()
{
    BankFile file;
    // These lines collapse to two entries, because a later line whose name equals an earlier one
    // is dropped. The two lines ending in A and B differ only after the 40-character cut, so the
    // cut is applied before names are compared.
    file.writeLines({
        bankLine("10020030", "Volksbank", "10117", "Berlin"),
        bankLine("10020040", "Volksbank", "10117", "Berlin"), // another branch code, same name
        bankLine("20050550", "Hamburger Sparkasse Sonder", "20457", "Hamburg Sonderkonten A"),
        bankLine("20050560", "Hamburger Sparkasse Sonder", "20457", "Hamburg Sonderkonten B"),
        bankLine("30030030", "VOLKSBANK", "10117", "BERLIN"), // the name index ignores letter case
    });
    test::RecordingProgress progress;
    // readBankList only reads the file, so no store is needed here.
    const app::Result<QList<Bank>> banks = readBankList(file.path, progress);
    QVERIFY(banks.ok());
    QCOMPARE(banks.value(), (QList<Bank>{{"Volksbank, 10117 Berlin", "10020030"},
                                         {"Hamburger Sparkasse Sonder, 20457 Hambur", "20050550"}}));
}

void TestBankList::importReplacesTheListAndCounts()
{
    test::TempDatabase store;
    QVERIFY(
        db::execute("INSERT INTO Banken (BankName, BankBLZ) VALUES ('Alte Bank', '99999999')", db::database()).ok());
    BankFile file;
    // LF line ends and a last line without one are read as well.
    file.write((bankLine("10010010", "Postbank") + "\n" + bankLine("10020030", "Filiale", "10117", "Berlin", u'2')
                + "\n" + bankLine("10020030", "Volksbank"))
                   .toLatin1());
    test::RecordingProgress progress;
    const app::Result<int> imported = importBankList(file.path, store.database(), progress);
    QVERIFY2(imported.ok(), qPrintable(imported.errorText()));
    // The branch line is passed over, and the seeded "Alte Bank" row is gone, so the table holds
    // only the two banks from the file.
    QCOMPARE(imported.value(), 2);
    QCOMPARE(storedBanks(store.database()),
             (QList<Bank>{{"Postbank, 10117 Berlin", "10010010"}, {"Volksbank, 10117 Berlin", "10020030"}}));
    // There are two progress updates for three lines, so progress follows the stored banks rather
    // than the lines read.
    QCOMPARE(progress.value, 2);
    QCOMPARE(progress.valuesSet, 2);
}

void TestBankList::rejectedFilesKeepTheOldList_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");
    const QByteArray valid = bankLine("10010010", "Postbank").toLatin1();
    QTest::addRow("empty file") << QByteArray() << "Keine gültige Importdatei!";
    // A too-short first line rejects the whole file even though the second line is valid, so the
    // first line decides whether the file is read at all.
    QTest::addRow("first line 187") << valid.left(187) + "\r\n" + valid << "Keine gültige Importdatei!";
    // The length 5 is passed explicitly so the embedded zero byte is kept. The pattern is repeated
    // 1000 times.
    QTest::addRow("binary") << QByteArray("\x00\xff\x13\x10\x7f", 5).repeated(1000) << "Keine gültige Importdatei!";
    // A file in which every line is passed over is refused with its own message, instead of
    // replacing the list with nothing.
    QTest::addRow("no line qualifies") << bankLine("10010010", "Filiale", "10117", "Berlin", u'2').toLatin1() + "\r\n"
                                              + valid.left(100)
                                       << "Es wurden keine Datensätze gefunden!";
    // Three control bytes are placed at offset 140 of an otherwise valid line. The empty error
    // marks this row as one whose import succeeds.
    QTest::addRow("binary in a valid line") << QByteArray(valid).replace(140, 3, QByteArray("\x00\x01\x02", 3)) + "\r\n"
                                                   + bankLine("10010010", "X", "10117", "Berlin", u'0').toLatin1()
                                            << "";
}

void TestBankList::rejectedFilesKeepTheOldList()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    test::TempDatabase store;
    QVERIFY(
        db::execute("INSERT INTO Banken (BankName, BankBLZ) VALUES ('Alte Bank', '99999999')", db::database()).ok());
    BankFile file;
    file.write(content);
    test::RecordingProgress progress;
    const app::Result<int> imported = importBankList(file.path, store.database(), progress);
    if (error.isEmpty()) {
        // Control characters never reach a stored name.
        QVERIFY(imported.ok());
        // value(0) yields a default Bank when nothing was stored, so an empty table fails on the
        // name comparison below.
        const QString name = storedBanks(store.database()).value(0).name;
        // The three control bytes fell on part of the name and are expected as three spaces.
        QCOMPARE(name, "P   bank, 10117 Berlin");
        return;
    }
    QCOMPARE(imported.errorText(), error);
    // A refusal leaves the seeded row alone, so the old list is never cleared before a file is
    // accepted.
    QCOMPARE(storedBanks(store.database()), (QList<Bank>{{"Alte Bank", "99999999"}}));
}

void TestBankList::unboundedFilesKeepTheOldList()
{
    QFETCH(int, input);
    test::TempDatabase store;
    QVERIFY(
        db::execute("INSERT INTO Banken (BankName, BankBLZ) VALUES ('Alte Bank', '99999999')", db::database()).ok());
    const QTemporaryDir dir;
    // The input for the row is placed at the path, sized with the reader's limit kLargestBankFile.
    // The error must contain the refusal text that refusalOf gives for that row.
    const QString path = test::placeUnboundedInput(input, dir.filePath("blz.txt"), kLargestBankFile);
    test::RecordingProgress progress;
    const app::Result<int> imported = importBankList(path, store.database(), progress);
    QVERIFY2(imported.errorText().contains(test::refusalOf(input, path)), qPrintable(imported.errorText()));
    QCOMPARE(storedBanks(store.database()), (QList<Bank>{{"Alte Bank", "99999999"}}));
}

QTEST_GUILESS_MAIN(TestBankList)
#include "TestBankList.moc"
