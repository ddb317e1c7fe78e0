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
    void logoOnlyWithAPicture_data();
    void logoOnlyWithAPicture();
};

void TestCompanyRecord::readsTheFirstRow()
{
    test::TempDatabase store;
    QSqlQuery query(store.database());
    QVERIFY(query.exec("DELETE FROM Firmen"));
    QCOMPARE(report::readCompanyRecord(store.database()).value().isEmpty(), true);
    QVERIFY(query.exec("INSERT INTO Firmen (F_ID, F_REListenKopf) VALUES (2, 'zweite')"));
    QVERIFY(query.exec("INSERT INTO Firmen (F_ID, F_REListenKopf) VALUES (1, 'erste')"));
    const auto company = report::readCompanyRecord(store.database());
    QVERIFY(company.ok());
    QCOMPARE(company.value().value("F_REListenKopf").toString(), QString("erste"));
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
    QTest::addRow("garbage") << QByteArray("BM\x01\x02garbage", 11) << true << false;
}

void TestCompanyRecord::logoOnlyWithAPicture()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, transparent);
    QFETCH(bool, printed);

    report::Element image;
    image.enabled = !printed;
    report::setCompanyLogo(image, report::Row::fromMap({{"F_Logo", bytes}, {"F_BitMapTransparent", transparent}}));
    QCOMPARE(image.enabled, printed);
    QCOMPARE(image.picture.isNull(), !printed);
    if (printed)
        QCOMPARE(image.picture.hasAlphaChannel(), transparent);
}

QTEST_MAIN(TestCompanyRecord)
#include "TestCompanyRecord.moc"
