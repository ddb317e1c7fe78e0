/*
 * Checks each shipped import definition from importTemplateFiles against its example data file and
 * the table definition from tableDef. The first line of the data file names the columns. In the
 * definition, a line whose colon sits at position 1 to 4 is a mapping of a table field to a data
 * column or to an &-constant. Other lines not starting with ';' count as settings. Each of the
 * three pairs must map its table's key field.
 */
#include "db/ImportTemplateFiles.h"
#include "db/Schema.h"

#include <QTest>

using namespace tekvora::db;

/// The shipped import definitions must work with the import's reading rules: every mapping line
/// names a field of its table and a column of the example data file, or a constant.
class TestImportTemplateFiles : public QObject
{
    Q_OBJECT

private:
    // Returns the content of the shipped file with this name, or an empty array when none matches,
    // which then fails the line-ending check.
    static QByteArray contentOf(const QString &name)
    {
        for (const ImportTemplateFile &file : importTemplateFiles()) {
            if (file.name == name)
                return file.content;
        }
        return {};
    }

private slots:
    void definitionsMatchTablesAndExamples_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("dataFile");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("keyField");
        QTest::addRow("sites") << "Objekt.imp"
                               << "Objekte.asc"
                               << "Objekte"
                               << "O_Nr";
        QTest::addRow("staff") << "Personal.imp"
                               << "Personal.asc"
                               << "Personal"
                               << "P_Nr";
        QTest::addRow("activities") << "Taetig.imp"
                                    << "Taetig.asc"
                                    << "Taetig"
                                    << "T_Nr";
    }

    void definitionsMatchTablesAndExamples()
    {
        QFETCH(QString, definition);
        QFETCH(QString, dataFile);
        QFETCH(QString, table);
        QFETCH(QString, keyField);

        const QByteArray text = contentOf(definition);
        const QByteArray data = contentOf(dataFile);
        // Both files must end with CRLF, and every LF in the definition must belong to a CRLF
        // pair.
        QVERIFY(text.endsWith("\r\n") && data.endsWith("\r\n"));
        QCOMPARE(text.count("\n"), text.count("\r\n"));
        const QStringList lines = QString::fromLatin1(text).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        const QStringList dataLines = QString::fromLatin1(data).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QVERIFY(dataLines.size() >= 3);
        QStringList header = dataLines.first().split(u';');
        // Each header cell loses its first and last character, so a cell of six characters keeps
        // its middle four.
        for (QString &column : header)
            column = column.mid(1, column.size() - 2);
        // Every data line, the header included, must have as many ';'-separated cells as the
        // header.
        for (const QString &line : dataLines)
            QCOMPARE(line.split(u';').size(), header.size());

        const TableDef def = *tableDef(table);
        QStringList mappedFields;
        QStringList settings;
        for (const QString &line : lines) {
            const qsizetype colon = line.indexOf(u':');
            // A colon outside positions 1 to 4 marks a non-mapping line. Lines starting with ';'
            // are skipped, and for any other line the text before '=' is recorded as a setting
            // name.
            if (colon < 1 || colon > 4) {
                if (!line.startsWith(u';'))
                    settings << line.section(u'=', 0, 0);
                continue;
            }
            // The text after the colon, up to any '>', has the form FIELD=SOURCE. The field must
            // exist in the table, and the source must start with '&' or be a header column.
            const QString mapping = line.mid(colon + 1).section(u'>', 0, 0);
            const QString field = mapping.section(u'=', 0, 0);
            const QString source = mapping.section(u'=', 1);
            QVERIFY2(def.field(field), qPrintable(line));
            QVERIFY2(source.startsWith(u'&') || header.contains(source), qPrintable(line));
            mappedFields << field;
        }
        // The settings must be exactly these three, in this order.
        QCOMPARE(settings, QStringList({"DELIM", "SEPAR", "SFILE"}));
        QVERIFY(mappedFields.contains(keyField));
    }
};

QTEST_GUILESS_MAIN(TestImportTemplateFiles)
#include "TestImportTemplateFiles.moc"
