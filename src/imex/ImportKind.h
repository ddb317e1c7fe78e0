#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tekvora::imex {

enum class ImportKind { Sites, Staff, Activities };

/// What sets one kind of import apart: its target table, files, key and texts.
struct ImportKindInfo
{
    QString table;           ///< "Objekte"
    QString definitionFile;  ///< "Objekt.imp", in the import/export directory
    QString defaultDataFile; ///< "Objekte.asc", in the import/export directory
    QString keyField;        ///< "O_Nr"
    qint64 largestKey = 0;   ///< the highest number the key field takes
    QString caption;         ///< the import window's caption
    QString backupDescription;
    QString runItem; ///< the first item of the "Funktion wählen" choice
    QString menuEntry;
    /// The fields the editors' shared cursor of the table carries; only these are merged.
    QStringList mergeFields;
    /// What names a record beside its number when the import lists the records it changes.
    QStringList nameFields;
};

const ImportKindInfo &importKindInfo(ImportKind kind);

/// The fields a merge writes: those of the kind's merge fields that follow the internal key, in table order.
QStringList transferredFields(ImportKind kind);

/// "sites", "staff", "activities" as the command line names them.
std::optional<ImportKind> importKindByName(const QString &name);

} // namespace tekvora::imex
