/*
 * Checks the import's reading functions without a window or an open database. imex::cutLine splits
 * one data line at a separator and strips an optional delimiter; imex::parseImportDefinition turns
 * definition lines into separator, delimiter, data file and one source per field, known from a
 * table definition; imex::findImportPathLine and imex::withImportPath locate and rewrite the line
 * holding the data path; imex::importValue converts a column's text for a field. importValue
 * returns a value, a null value when there is nothing to store, or an error naming the allowed
 * range. Each _data slot lists the cases and the slot of the same name checks one row at a time.
 */
#include "db/Schema.h"
#include "imex/ImportDefinition.h"
#include "imex/ImportPath.h"
#include "imex/ImportValue.h"
#include "imex/LineCutter.h"

#include <QDate>
#include <QDateTime>
#include <QTest>

using namespace tekvora;

/// How the import reads its two files: cutting data lines, the definition's lines (and the path line that
/// "Importpfad festlegen" sets), and the conversion of each column's text for its field.
class TestImportReading : public QObject
{
    Q_OBJECT

private slots:
    void cutsLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<QStringList>("fields");
        const QString q = QStringLiteral("\"");
        QTest::addRow("quoted") << "\"1001\";\"Rathaus\""
                                << ";" << q << QStringList{"1001", "Rathaus"};
        // A separator at the end of the line adds no empty last field.
        QTest::addRow("trailing separator") << "a;b;"
                                            << ";" << q << QStringList{"a", "b"};
        QTest::addRow("separator inside delimiters") << "\"a;b\";c"
                                                     << ";" << q << QStringList{"a;b", "c"};
        // Empty fields between two separators are kept.
        QTest::addRow("empty fields") << "1;;3"
                                      << ";" << q << QStringList{"1", "", "3"};
        QTest::addRow("one column without separator") << "1001"
                                                      << ";" << q << QStringList{"1001"};
        // An empty line still gives one field, the empty string.
        QTest::addRow("empty line is one empty field") << ""
                                                       << ";" << q << QStringList{""};
        QTest::addRow("blanks kept") << " a ; b "
                                     << ";" << q << QStringList{" a ", " b "};
        // Doubled delimiters inside a field stay doubled; both pairs around hi come through.
        QTest::addRow("doubled delimiters not unescaped") << "\"say \"\"hi\"\"\";x"
                                                          << ";" << q << QStringList{"say \"\"hi\"\"", "x"};
        // Only the outermost delimiter on each side is removed, so the field keeps one pair of
        // quotes around a.
        QTest::addRow("only one delimiter removed each side") << "\"\"a\"\";b"
                                                              << ";" << q << QStringList{"\"a\"", "b"};
        // Without a delimiter, quotes are ordinary characters and only the tab splits.
        QTest::addRow("tab without delimiter") << "\"a\"\tb\"c"
                                               << "\t"
                                               << "" << QStringList{"\"a\"", "b\"c"};
        // A delimiter that never closes ends the fields there: only a comes out.
        QTest::addRow("unterminated quote ends the fields") << "a;\"b;c"
                                                            << ";" << q << QStringList{"a"};
    }

    void cutsLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, separator);
        QFETCH(QString, delimiter);
        QFETCH(QStringList, fields);
        // An empty delimiter column means no delimiter at all.
        const std::optional<QChar> delim = delimiter.isEmpty() ? std::nullopt : std::optional<QChar>(delimiter[0]);
        QCOMPARE(imex::cutLine(line, separator[0], delim), fields);
    }

    void readsDefinitions_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("delimiter"); // "none" for no delimiter
        QTest::addColumn<QString>("dataFile");
        QTest::addColumn<QStringList>("mappings"); // field=column or field=&constant

        // No lines at all: separator ; and delimiter ", no data file and no mappings.
        QTest::addRow("defaults") << QStringList{} << ";"
                                  << "\""
                                  << "" << QStringList{};
        // #9 in SEPAR is the tab, and an empty DELIM removes the delimiter.
        QTest::addRow("tab and no delimiter") << QStringList{"DELIM=", "SEPAR=#9"} << "\t"
                                              << "none"
                                              << "" << QStringList{};
        // The empty SEPAR= keeps the comma set before it, and the empty SFILE= sets no data file.
        QTest::addRow("keys ignore case, empty SEPAR and SFILE change nothing")
            << QStringList{"separ=,", "Delim='", "SEPAR=", "SFILE="} << ","
            << "'"
            << "" << QStringList{};
        // Only the first character counts, and #9 is a tab only for SEPAR: as DELIM it yields #.
        QTest::addRow("first character of the value") << QStringList{"SEPAR=|x", "DELIM=#9"} << "|"
                                                      << "#"
                                                      << "" << QStringList{};
        // The colon after C does not make the line a mapping; SFILE= reads it as a setting.
        QTest::addRow("a path with a drive colon is a setting") << QStringList{"SFILE=C:\\Daten\\Objekte.asc"} << ";"
                                                                << "\""
                                                                << "C:\\Daten\\Objekte.asc" << QStringList{};
        // Leading blanks, the number before the colon and the note after > are dropped; o_match is
        // matched without case and stored as O_Match, and the column name keeps its blank.
        QTest::addRow("mapping with orientation number and note")
            << QStringList{"   1:O_Nr=Objektnummer>   1", "   2:o_match=Such begriff"} << ";"
            << "\""
            << "" << QStringList{"O_Match=Such begriff", "O_Nr=Objektnummer"};
        // & marks a constant: O_Aktiv gets 1 in every row instead of a column, and the note after
        // > is dropped.
        QTest::addRow("constant") << QStringList{"9:O_Aktiv=&1>fest"} << ";"
                                  << "\""
                                  << "" << QStringList{"O_Aktiv=&1"};
        // O_Nr ends with B, and the empty source after O_Ort= removes its earlier mapping.
        QTest::addRow("later line replaces, empty source unmaps")
            << QStringList{"1:O_Nr=A", "2:O_Nr=B", "3:O_Ort=Ort", "4:O_Ort="} << ";"
            << "\""
            << "" << QStringList{"O_Nr=B"};
        // Fields not in Objekte, lines without =, comment and garbage lines and the line with a
        // five-digit number before the colon all leave no mapping.
        QTest::addRow("unknown fields and lines without = ignored")
            << QStringList{"1:O_Nix=A", "2:O_Nr", "; Kommentar: O_Ort=X", "MUELL", "12345:O_Nr=X"} << ";"
            << "\""
            << "" << QStringList{};
    }

    void readsDefinitions()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, separator);
        QFETCH(QString, delimiter);
        QFETCH(QString, dataFile);
        QFETCH(QStringList, mappings);
        // All cases parse against Objekte, so O_ fields are known and O_Nix is not.
        const imex::ImportDefinition definition = imex::parseImportDefinition(lines, *db::tableDef("Objekte"));
        QCOMPARE(definition.separator, separator[0]);
        QCOMPARE(definition.delimiter ? QString(*definition.delimiter) : QStringLiteral("none"), delimiter);
        QCOMPARE(definition.dataFile, dataFile);
        QStringList found;
        for (auto it = definition.sources.cbegin(); it != definition.sources.cend(); ++it)
            found << it.key() + u'=' + (it->isConstant ? u'&' + it->constant : it->column);
        // Sorted so the comparison does not depend on the container's iteration order.
        found.sort();
        QCOMPARE(found, mappings);
    }

    void findsTheImportPathLine_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("written"); // empty: no line to set
        // SFILE comes first here, so it is the line rewritten, with the whole chosen file path.
        QTest::addRow("file") << QStringList{"DELIM=\"", "SFILE=/alt/a.asc", "SPATH=/x/"} << "/neu/b.asc"
                              << QStringList{"DELIM=\"", "SFILE=/neu/b.asc", "SPATH=/x/"};
        // SPATH comes first and takes the chosen directory with a slash appended: /daten becomes
        // /daten/.
        QTest::addRow("directory first") << QStringList{"SPATH=", "SFILE=a"} << "/daten"
                                         << QStringList{"SPATH=/daten/", "SFILE=a"};
        // Unlike definition keys, the path keys must match exactly: no lower case and no blank
        // before or after.
        QTest::addRow("only the exact key")
            << QStringList{"sfile=a", "SFILE =b", " SFILE=c", "SFILEX=d"} << "/y" << QStringList{};
        // Without SFILE or SPATH there is no line to set.
        QTest::addRow("none") << QStringList{"1:O_Nr=Nr"} << "/y" << QStringList{};
    }

    void findsTheImportPathLine()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, chosen);
        QFETCH(QStringList, written);
        const std::optional<imex::ImportPathLine> line = imex::findImportPathLine(lines);
        // A line is found exactly when the row expects a rewrite.
        QCOMPARE(line.has_value(), !written.isEmpty());
        if (line)
            QCOMPARE(imex::withImportPath(lines, *line, chosen), written);
    }

    void convertsValues_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value");
        const QVariant none;
        // An empty text stores nothing, a null QVariant rather than zero.
        QTest::addRow("empty stores nothing") << "O_Nr"
                                              << "" << none;
        QTest::addRow("integer") << "O_Nr"
                                 << " 1001 " << QVariant(1001);
        // The dot is a thousands separator: 1.234 is 1234.
        QTest::addRow("thousands separator") << "O_Nr"
                                             << "1.234" << QVariant(1234);
        // The comma is the decimal mark, and integer fields round: 12,5 becomes 13.
        QTest::addRow("decimal comma rounds") << "O_Nr"
                                              << "12,5" << QVariant(13);
        // Text that is no number converts to 0, not to an error.
        QTest::addRow("not a number") << "O_Nr"
                                      << "zwölf" << QVariant(0);
        // The largest 32-bit value still fits T_Nr, and -32768 fits the 16-bit O_BankZahlart.
        QTest::addRow("largest 32 bits") << "T_Nr"
                                         << "2147483647" << QVariant(2147483647);
        QTest::addRow("smallest 16 bits") << "O_BankZahlart"
                                          << "-32768" << QVariant(-32768);
        // For a float field 1.000,25 reads as 1000.25.
        QTest::addRow("float") << "P_Kinder"
                               << "1.000,25" << QVariant(1000.25);
        QTest::addRow("money") << "P_Bruttolohn"
                               << "2,5" << QVariant(2.5);
        // 0, falsch and nein give false; Ja and 1 give true.
        QTest::addRow("bool 0") << "O_Aktiv"
                                << "0" << QVariant(false);
        QTest::addRow("bool f") << "O_Aktiv"
                                << "falsch" << QVariant(false);
        QTest::addRow("bool n") << "O_Aktiv"
                                << "nein" << QVariant(false);
        QTest::addRow("bool ja") << "O_Aktiv"
                                 << "Ja" << QVariant(true);
        QTest::addRow("bool 1") << "O_Aktiv"
                                << "1" << QVariant(true);
        QTest::addRow("date") << "P_Eintritt"
                              << "15.08.2019" << QVariant(QDate(2019, 8, 15));
        // Six digits read as DDMMYY, eight as DDMMYYYY.
        QTest::addRow("date DDMMYY") << "P_Eintritt"
                                     << "010207" << QVariant(QDate(2007, 2, 1));
        QTest::addRow("date DDMMYYYY") << "P_Eintritt"
                                       << "24121999" << QVariant(QDate(1999, 12, 24));
        // Two-digit years from 30 up fall in the 1900s, below 30 in the 2000s: 31 gives 1931, 29
        // gives 2029.
        QTest::addRow("two-digit year from 30") << "P_Eintritt"
                                                << "01.02.31" << QVariant(QDate(1931, 2, 1));
        QTest::addRow("two-digit year below 30") << "P_Eintritt"
                                                 << "01.02.29" << QVariant(QDate(2029, 2, 1));
        // Years from 100 to 1898 are raised to 1899, keeping day and month.
        QTest::addRow("year 100 to 1898 is 1899") << "P_Eintritt"
                                                  << "31.12.1500" << QVariant(QDate(1899, 12, 31));
        // 30.12.1899 counts as the zero date and stores nothing.
        QTest::addRow("zero date itself not stored") << "P_Eintritt"
                                                     << "30.12.1899" << none;
        // A date field keeps only the date part of a date and time.
        QTest::addRow("time part dropped") << "P_Eintritt"
                                           << "01.02.2007 12:30" << QVariant(QDate(2007, 2, 1));
        // Impossible days, overlong digit runs and month names give no value rather than an error.
        QTest::addRow("no such day") << "P_Eintritt"
                                     << "31.02.2026" << none;
        QTest::addRow("digits beyond a date") << "P_Eintritt"
                                              << "99999999" << none;
        QTest::addRow("letters in a date") << "P_Eintritt"
                                           << "1.Mai.2020" << none;
        QTest::addRow("date-time") << "O_Lastaccess"
                                   << "01.02.2007 12:30" << QVariant(QDateTime(QDate(2007, 2, 1), QTime(12, 30)));
        // Day, month, hour and minute may each have a single digit.
        QTest::addRow("date-time, short") << "O_Lastaccess"
                                          << "1.2.75 8:5" << QVariant(QDateTime(QDate(1975, 2, 1), QTime(8, 5)));
        QTest::addRow("date-time, two-digit year")
            << "O_Lastaccess"
            << "01.02.75 08:05" << QVariant(QDateTime(QDate(1975, 2, 1), QTime(8, 5)));
        QTest::addRow("date-time, digits and seconds")
            << "O_Lastaccess"
            << "010207 23:59:30" << QVariant(QDateTime(QDate(2007, 2, 1), QTime(23, 59, 30)));
        // A date-time field accepts a bare date and sets midnight.
        QTest::addRow("date-time without time is midnight")
            << "O_Lastaccess"
            << "01.02.31" << QVariant(QDateTime(QDate(1931, 2, 1), QTime(0, 0)));
        // An hour past 23 or the zero date leaves the date-time empty.
        QTest::addRow("date-time, no such hour") << "O_Lastaccess"
                                                 << "01.02.2007 25:00" << none;
        QTest::addRow("date-time, zero date") << "O_Lastaccess"
                                              << "30.12.1899 12:00" << none;
        QTest::addRow("bad date-time") << "O_Lastaccess"
                                       << "gestern" << none;
        // Text is cut to the field size, 10 for O_Plz.
        QTest::addRow("text cut to its size") << "O_Plz"
                                              << "123456789012" << QVariant("1234567890");
        QTest::addRow("memo unchanged") << "P_Memo"
                                        << "a***b" << QVariant("a***b");
        // In a formatted memo each *** becomes a line feed, while a plain memo keeps the
        // asterisks.
        QTest::addRow("formatted memo line feeds") << "O_Notizen"
                                                   << "a***b***" << QVariant("a\nb\n");
        // Graphic fields never take a value from text.
        QTest::addRow("graphic never") << "P_Passfoto"
                                       << "x" << none;
    }

    void convertsValues()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        const std::optional<db::FieldType> type = db::fieldTypeByName(field);
        QVERIFY(type);
        // Only O_Plz gets a size, 10, to test cutting; every other field uses 0.
        const db::FieldDef def{field, *type, field == "O_Plz" ? 10 : 0, false};
        const app::Result<QVariant> result = imex::importValue(text, def);
        // Each case here converts without error; a failure prints the error text.
        QVERIFY2(result.ok(), qPrintable(result.errorText()));
        const QVariant converted = result.value();
        // Null-ness is compared first, then the type id, so 13 as int is not accepted where 13.0
        // as double is expected.
        QCOMPARE(converted.isNull(), value.isNull());
        if (!value.isNull()) {
            QCOMPARE(converted.typeId(), value.typeId());
            QCOMPARE(converted, value);
        }
    }

    /// A number stored as another one would merge unrelated records: the import refuses it.
    void refusesNumbersBeyondTheirField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("range");
        // Eleven digits, and one past either 32-bit bound, are refused for T_Nr with the 32-bit
        // range.
        QTest::addRow("eleven digits") << "T_Nr"
                                       << "99999999999"
                                       << "-2147483648 bis 2147483647";
        QTest::addRow("one above 32 bits") << "T_Nr"
                                           << "2147483648"
                                           << "-2147483648 bis 2147483647";
        QTest::addRow("one below 32 bits") << "T_Nr"
                                           << "-2147483649"
                                           << "-2147483648 bis 2147483647";
        QTest::addRow("thousands separators") << "P_Nr"
                                              << " 3.000.000.000 "
                                              << "-2147483648 bis 2147483647";
        QTest::addRow("small integer") << "O_BankZahlart"
                                       << "40000"
                                       << "-32768 bis 32767";
        // Rounding comes before the range check: 32767,5 rounds to 32768, one above the 16-bit
        // maximum.
        QTest::addRow("small integer rounded up") << "O_BankZahlart"
                                                  << "32767,5"
                                                  << "-32768 bis 32767";
    }

    void refusesNumbersBeyondTheirField()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, range);
        // Every field named in these rows has a known type, so the lookup is dereferenced without
        // a check.
        const db::FieldDef def{field, *db::fieldTypeByName(field), 0, false};
        const app::Result<QVariant> result = imex::importValue(text, def);
        QVERIFY(!result.ok());
        QCOMPARE(result.errorText(),
                 QStringLiteral("%1 ist kein gültiger Wert für das Feld %2. Der erlaubte Bereich ist %3.")
                     .arg(text.trimmed(), field, range));
    }
};

QTEST_GUILESS_MAIN(TestImportReading)
#include "TestImportReading.moc"
