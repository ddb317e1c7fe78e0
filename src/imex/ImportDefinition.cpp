/*
 * Turns the lines of an import definition file into an ImportDefinition for one table.
 * readImportDefinition reads the file through readDefinitionLines, then parseImportDefinition
 * sends each line to either applyMapping or applySetting. Both overwrite parts of the one
 * definition in line order. The three InputFileKind functions give the file nouns and read limits
 * that readDefinitionLines and the import run pass to app::readInputLines.
 */
#include "imex/ImportDefinition.h"

#include "imex/ImexTexts.h"

namespace tekvora::imex {

namespace {

// A colon at index 1 to 4 marks a mapping: "   1:O_Nr=..." has it at 4, while "SFILE=C:\x.asc" has
// its first colon at 7 and stays a setting.
bool isMappingLine(const QString &line)
{
    const qsizetype colon = line.indexOf(u':');
    return colon >= 1 && colon <= 4;
}

/// "#9" is the character with code 9; anything else its first character.
std::optional<QChar> separatorFrom(const QString &value)
{
    if (value.isEmpty())
        return std::nullopt;
    // A lone "#", or text that is not a number in range such as "#x" or "#0", falls through and
    // yields "#" itself.
    if (value.size() > 1 && value.front() == u'#') {
        bool ok = false;
        const int code = value.mid(1).toInt(&ok);
        if (ok && code > 0 && code <= 0xFFFF)
            return QChar(char16_t(code));
    }
    return value.front();
}

void applySetting(const QString &line, ImportDefinition &definition)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return;
    // Only the key is trimmed and upper-cased, so "sfile =" works, while the value keeps any
    // spaces it has.
    const QString key = line.left(equals).trimmed().toUpper();
    const QString value = line.mid(equals + 1);
    if (key == QLatin1String("DELIM")) {
        // An empty value switches the text delimiter off; a longer value uses only its first
        // character.
        definition.delimiter = value.isEmpty() ? std::nullopt : std::optional<QChar>(value.front());
    } else if (key == QLatin1String("SEPAR")) {
        if (const std::optional<QChar> separator = separatorFrom(value))
            definition.separator = *separator;
    } else if (key == QLatin1String("SFILE")) {
        if (!value.isEmpty())
            definition.dataFile = value;
    }
}

void applyMapping(const QString &line, const db::TableDef &table, ImportDefinition &definition)
{
    const QString mapping = line.mid(line.indexOf(u':') + 1);
    const qsizetype equals = mapping.indexOf(u'=');
    if (equals < 0)
        return;
    const db::FieldDef *field = table.field(mapping.left(equals).trimmed());
    if (!field)
        return;
    // Only the text before the first ">" is the source, so "Objektnummer>   1" gives
    // "Objektnummer". An empty source drops an earlier mapping of the field.
    const QString source = mapping.mid(equals + 1).section(u'>', 0, 0);
    if (source.isEmpty())
        definition.sources.remove(field->name);
    else if (source.front() == u'&')
        definition.sources.insert(field->name, {QString(), source.mid(1), true});
    else
        definition.sources.insert(field->name, {source, QString(), false});
}

} // namespace

ImportDefinition parseImportDefinition(const QStringList &lines, const db::TableDef &table)
{
    ImportDefinition definition;
    for (const QString &line : lines) {
        if (isMappingLine(line))
            applyMapping(line, table, definition);
        else
            applySetting(line, definition);
    }
    return definition;
}

app::InputFileKind importDefinitionFile()
{
    return {texts::definitionFileNoun, 1024 * 1024};
}

app::InputFileKind importDataFile()
{
    // A few hundred thousand records of any program's export; more is no master data.
    return {texts::dataFileNoun, 128 * 1024 * 1024};
}

app::InputFileKind savedQueryFile()
{
    return {texts::queryFileNoun, 1024 * 1024};
}

app::Result<QStringList> readDefinitionLines(const QString &path)
{
    app::Result<QStringList> lines = app::readInputLines(path, importDefinitionFile());
    if (lines.errorCode() == int(app::InputFileFailure::Missing))
        return app::failure(texts::definitionMissing(path));
    return lines;
}

app::Result<ImportDefinition> readImportDefinition(const QString &path, const db::TableDef &table)
{
    const app::Result<QStringList> lines = readDefinitionLines(path);
    if (!lines)
        return lines.error();
    if (lines.value().isEmpty())
        return app::failure(texts::definitionMissing(path));
    return parseImportDefinition(lines.value(), table);
}

} // namespace tekvora::imex
