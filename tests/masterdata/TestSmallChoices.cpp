/*
 * Tests the two small modal choosers. TF_SelRB shows one radio button per '|'-terminated item, and
 * TFSelStringFromList shows a combo box of strings. whenModal takes a handler that runs on the
 * dialog of that type once it is open. The handler inspects the dialog, makes the choice through
 * its named child widgets and closes it. The static choose call then returns the result, which the
 * tests compare with the row's expectation.
 */
#include "masterdata/ui/TFSelStringFromList.h"
#include "masterdata/ui/TF_SelRB.h"

#include "support/ModalDialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

using namespace tekvora::masterdata;
using tekvora::test::whenModal;

class TestSmallChoices : public QObject
{
    Q_OBJECT

private slots:
    // Only text followed by '|' becomes a button, so "Nummer|Name" offers one. The result is the
    // ticked index, or -1 when cancelled or when nothing is ticked.
    void radioChoice_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<int>("preselected");
        QTest::addColumn<int>("click"); // radio to click, -1 none
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("offered");
        QTest::addRow("preselected taken") << "Nummer|Name|Gruppe|" << 1 << -1 << true << 1 << 3;
        QTest::addRow("other one ticked") << "Nummer|Name|Gruppe|" << 1 << 2 << true << 2 << 3;
        QTest::addRow("abort") << "Nummer|Name|" << 0 << 1 << false << -1 << 2;
        QTest::addRow("second item lacks its end") << "Nummer|Name" << 0 << -1 << true << 0 << 1;
        // Preselection 5 is past both buttons, so none is ticked and OK gives -1.
        QTest::addRow("nothing ticked") << "Nummer|Name|" << 5 << -1 << true << -1 << 2;
    }

    void radioChoice()
    {
        QFETCH(int, click);
        QFETCH(bool, ok);
        int offered = -1;
        QString caption, title;
        // click and ok are captured by value because the handler runs later, while choose is
        // blocking.
        whenModal<TF_SelRB>([&, click, ok](TF_SelRB *dialog) {
            offered = int(dialog->findChildren<QRadioButton *>().size());
            caption = dialog->windowTitle();
            title = dialog->findChild<QGroupBox *>("RadioGroup")->title();
            if (click >= 0)
                dialog->findChild<QRadioButton *>(QStringLiteral("rbItem%1").arg(click))->click();
            QTest::mouseClick(dialog->findChild<QPushButton *>(ok ? "btnOK" : "btnCancel"), Qt::LeftButton);
        });
        QFETCH(QString, items);
        QFETCH(int, preselected);
        QTEST(TF_SelRB::choose(30, 40, preselected, "Sortierung", items), "result");
        QTEST(offered, "offered");
        QCOMPARE(caption, QStringLiteral("Optionen..."));
        QCOMPARE(title, QStringLiteral("Sortierung"));
    }

    // OK without touching the combo returns the first entry. Cancel returns an empty string even
    // after a pick.
    void stringChoice_data()
    {
        QTest::addColumn<int>("pick");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("result");
        QTest::addRow("first preselected") << -1 << true << "10 Meier";
        QTest::addRow("other picked") << 1 << true << "20 Bauer";
        QTest::addRow("cancelled") << 1 << false << "";
    }

    void stringChoice()
    {
        QFETCH(int, pick);
        QFETCH(bool, ok);
        QString prompt;
        whenModal<TFSelStringFromList>([&, pick, ok](TFSelStringFromList *dialog) {
            prompt = dialog->findChild<QLabel *>("lblPrompt")->text();
            if (pick >= 0)
                dialog->findChild<QComboBox *>("cbStrings")->setCurrentIndex(pick);
            QTest::mouseClick(dialog->findChild<QPushButton *>(ok ? "btnOK" : "btnCancel"), Qt::LeftButton);
        });
        QTEST(TFSelStringFromList::choose(0, 0, "Tagesliste", "Mitarbeiter:", {"10 Meier", "20 Bauer"}), "result");
        QCOMPARE(prompt, QStringLiteral("Mitarbeiter:"));
    }

    // A position far off the screen is pulled back into the available area, while a y that already
    // fits, 20, is kept.
    void placedOnScreen()
    {
        QRect shown;
        QRect screen;
        whenModal<TFSelStringFromList>([&](TFSelStringFromList *dialog) {
            shown = dialog->frameGeometry();
            screen = dialog->screen()->availableGeometry();
            dialog->reject();
        });
        TFSelStringFromList::choose(50000, 20, "Auswahl", "Bitte wählen", {"A"});
        QVERIFY(screen.contains(shown));
        QCOMPARE(shown.top(), 20);

        whenModal<TF_SelRB>([&](TF_SelRB *dialog) {
            shown = dialog->frameGeometry();
            dialog->reject();
        });
        // A negative x with a huge y must also end on screen. The screen rectangle is the one
        // taken from the first dialog.
        TF_SelRB::choose(-300, 90000, 0, "Import", "Anfügen|Ersetzen|");
        QVERIFY(screen.contains(shown));
    }
};

QTEST_MAIN(TestSmallChoices)
#include "TestSmallChoices.moc"
