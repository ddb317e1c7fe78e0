/*
 * Tests readCompanyRecord and setCompanyLogo against a TempDatabase. readCompanyRecord must return
 * the Firmen row with the lowest F_ID, or an empty record when the table is empty. It refuses
 * formatted texts above 64 kB with a message that gives the size. setCompanyLogo enables the image
 * element only when F_Logo decodes to a picture, and F_BitMapTransparent decides whether that
 * picture gets alpha.
 */
#include "report/CompanyRecord.h"
#include "support/TempDatabase.h"

#include <QBuffer>
#include <QSqlQuery>
#include <QTest>

using namespace tekvora;

/// The company record as reports print it: list texts and the logo.
class TestCompanyRecord : public QObject
{
    Q_OBJECT

private slots:
    void readsTheFirstRow();
    void refusesFormattedTextsTooLongToPrint_data();
    void refusesFormattedTextsTooLongToPrint();
    void logoOnlyWithAPicture_data();
    void logoOnlyWithAPicture();
};

void TestCompanyRecord::readsTheFirstRow()
{
    test::TempDatabase store;
    QSqlQuery query(store.database());
    QVERIFY(query.exec("DELETE FROM Firmen"));
    // An empty Firmen table gives an empty record, not an error.
    QCOMPARE(report::readCompanyRecord(store.database()).value().isEmpty(), true);
    QVERIFY(query.exec("INSERT INTO Firmen (F_ID, F_REListenKopf) VALUES (2, 'zweite')"));
    // Inserted after F_ID 2, so picking the first stored row would fail; the expected row is the
    // one with F_ID 1.
    QVERIFY(query.exec("INSERT INTO Firmen (F_ID, F_REListenKopf) VALUES (1, 'erste')"));
    const auto company = report::readCompanyRecord(store.database());
    QVERIFY(company.ok());
    QCOMPARE(company.value().value("F_REListenKopf").toString(), QString("erste"));
}

void TestCompanyRecord::refusesFormattedTextsTooLongToPrint_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("refusal");
    // Exactly 64 × 1024 characters are still accepted, and errorText() stays empty.
    QTest::addRow("heading at the limit") << "F_REListenKopf" << 64 * 1024 << "";
    QTest::addRow("heading one beyond")
        << "F_REListenKopf" << 64 * 1024 + 1
        << "Das Feld F_REListenKopf der Firmendaten ist mit 65 kB zu lang für den Druck (höchstens 64 kB).\r"
           "Bitte kürzen Sie den Text in den Firmendaten.";
    QTest::addRow("heading of 10 MB")
        << "F_REListenKopf" << 10 * 1024 * 1024
        << "Das Feld F_REListenKopf der Firmendaten ist mit 10240 kB zu lang für den Druck (höchstens 64 kB).\r"
           "Bitte kürzen Sie den Text in den Firmendaten.";
    QTest::addRow("footer") << "F_REBrieffussKA" << 100 * 1024
                            << "Das Feld F_REBrieffussKA der Firmendaten ist mit 100 kB zu lang für den Druck "
                               "(höchstens 64 kB).\rBitte kürzen Sie den Text in den Firmendaten.";
}

void TestCompanyRecord::refusesFormattedTextsTooLongToPrint()
{
    QFETCH(QString, field);
    QFETCH(int, length);
    QFETCH(QString, refusal);
    test::TempDatabase store;
    QSqlQuery query(store.database());
    // Only the column name is put into the SQL text; the value is bound.
    query.prepare(QStringLiteral("UPDATE Firmen SET %1 = ?").arg(field));
    // "{\rtf1 " is 7 characters long, so the stored text is exactly `length` characters.
    query.addBindValue("{\\rtf1 " + QString(length - 7, u'x'));
    QVERIFY(query.exec());
    const auto company = report::readCompanyRecord(store.database());
    QCOMPARE(company.errorText(), refusal);
}

void TestCompanyRecord::logoOnlyWithAPicture_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("printed");

    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    QTest::addRow("a bitmap") << bmp << false << true;
    QTest::addRow("a bitmap drawn transparent") << bmp << true << true;
    QTest::addRow("no picture") << QByteArray() << false << false;
    // A "BM" signature followed by 9 bytes that are not a bitmap.
    QTest::addRow("garbage") << QByteArray("BM\x01\x02garbage", 11) << true << false;
}

void TestCompanyRecord::logoOnlyWithAPicture()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, transparent);
    QFETCH(bool, printed);

    report::Element image;
    // Starts from the opposite of the expected state, so the comparison proves that setCompanyLogo
    // set the flag in both directions.
    image.enabled = !printed;
    report::setCompanyLogo(image, report::Row::fromMap({{"F_Logo", bytes}, {"F_BitMapTransparent", transparent}}));
    QCOMPARE(image.enabled, printed);
    QCOMPARE(image.picture.isNull(), !printed);
    // Alpha is expected exactly when F_BitMapTransparent is set.
    if (printed)
        QCOMPARE(image.picture.hasAlphaChannel(), transparent);
}

QTEST_MAIN(TestCompanyRecord)
#include "TestCompanyRecord.moc"
