// The tables of a client's data directory: fields in table order, keys and indexes.
#include "db/Schema.h"

namespace tekvora::db {

namespace {

using enum FieldType;

// Builds one TableDef through chained calls and hands out a copy with build(). The table functions
// below use it, so the order of their calls is the order of the columns and of the indexes. Key
// fields must be added before primary(), which marks only the fields already present.
class TableBuilder
{
public:
    // Starts with the name only, no fields and no indexes.
    explicit TableBuilder(const QString &name) { m_table.name = name; }

    // Appends a field that is not NOT NULL. The size matters only for the text types, where
    // declaredType writes it into VARCHAR, TEXT or RICHTEXT.
    TableBuilder &f(const QString &name, FieldType type, int size = 0)
    {
        m_table.fields.append({name, type, size, false});
        return *this;
    }
    // Appends a NOT NULL field with size 0, so it suits numbers and dates rather than strings.
    TableBuilder &required(const QString &name, FieldType type)
    {
        m_table.fields.append({name, type, 0, true});
        return *this;
    }
    // Shorthand for a VARCHAR field of the given size.
    TableBuilder &str(const QString &name, int size) { return f(name, String, size); }
    /// A numbered run of fields, e.g. prefix "F_NextNr", 2..8 gives F_NextNr02 ... F_NextNr08.
    TableBuilder &run(const QString &prefix, int from, int to, FieldType type, int size = 0, int digits = 1)
    {
        // The number is padded with zeros to at least digits places: digits 2 gives F_NextNr02,
        // digits 1 gives F_MahnBetrag1, and a number of 10 is written in full either way.
        for (int i = from; i <= to; ++i)
            f(prefix + QStringLiteral("%1").arg(i, digits, 10, QLatin1Char('0')), type, size);
        return *this;
    }
    TableBuilder &primary(const QStringList &fields)
    {
        // The primary key gets an empty name and only the Primary option, so no collation is ever
        // added to its fields.
        m_table.indexes.append({QString(), fields, IndexOption::Primary});
        // Key fields become NOT NULL when their spelling matches exactly, letter case included; a
        // field appended after this call is not marked.
        for (auto &field : m_table.fields)
            if (fields.contains(field.name))
                field.required = true;
        return *this;
    }
    // Field names are not checked against the table; createIndexStatement adds no collation for a
    // name it cannot find.
    TableBuilder &index(const QString &name, const QStringList &fields, IndexOptions options = {})
    {
        m_table.indexes.append({name, fields, options});
        return *this;
    }
    // A case-insensitive, non-unique index; it changes the SQL only for text fields.
    TableBuilder &ci(const QString &name, const QStringList &fields)
    {
        return index(name, fields, IndexOption::CaseInsensitive);
    }
    // Returns a copy, so the builder can be extended and built again.
    TableDef build() const { return m_table; }

private:
    TableDef m_table;
};

// Builds Firmen in column order: plain fields, two loops of generated names and numbered runs
// mixed together, then the primary key and three case-insensitive indexes.
TableDef firmen()
{
    TableBuilder t(QStringLiteral("Firmen"));
    t.f("F_ID", Int32)
        .f("F_Mandant", Int32)
        .str("F_NameIntern", 60)
        .str("F_Name1", 60)
        .str("F_Name2", 60)
        .str("F_Name3", 60)
        .str("F_Strasse", 60)
        .str("F_Plz", 10)
        .str("F_Ort", 60)
        .str("F_Telefon1", 22)
        .str("F_Telefon2", 22)
        .str("F_Handy", 22)
        .str("F_Fax", 22)
        .str("F_Email", 80)
        .str("F_Internet", 80)
        .str("F_AbsenderZeileRg", 80)
        .str("F_AbsenderZeileKA", 80)
        .str("F_AbsenderZeileMahn", 80)
        .f("F_PlanWochen", Int16)
        .f("F_PlanungBis", Date)
        .f("F_Logo", Graphic)
        .f("F_AutoSichernOP", Bool)
        .f("F_AutoSichernKontroll", Bool)
        .f("F_AutoSichernAblage", Bool)
        .f("F_AutoSichernRechErst", Bool)
        .f("F_AutoSichernRechDruck", Bool)
        .f("F_AutosichernTglErstell", Bool);
    // Ten Int32 fields, F_MinNrKunden through F_MinNrAdress, each named by putting F_MinNr in
    // front.
    for (const char *name :
         {"Kunden", "Artikel", "Taetig", "Personal", "Objekt", "Tour", "Kostart", "Projekt", "Notdienst", "Adress"})
        t.f(QStringLiteral("F_MinNr") + QLatin1String(name), Int32);
    // The two runs add F_NextNr02 to F_NextNr08 as Int32 and F_FormatNr02 to F_FormatNr08 as
    // strings of 16, seven fields each.
    t.f("F_REListenKopf", FormattedMemo, 240)
        .f("F_REBriefkopf", FormattedMemo, 240)
        .f("F_REBrieffussRg", FormattedMemo, 240)
        .f("F_REBrieffussKA", FormattedMemo, 240)
        .str("F_BankName", 40)
        .str("F_Blz", 8)
        .str("F_KontoNr", 11)
        .f("F_Zahlart", Int16)
        .f("F_NextNrRg", Int32)
        .run("F_NextNr", 2, 8, Int32, 0, 2)
        .str("F_FormatNrRg", 16)
        .run("F_FormatNr", 2, 8, String, 16, 2)
        .f("F_Aufschlag1", Float)
        .f("F_PrintFormNo", Int16)
        .f("F_KFID", Int32);
    // Twenty-eight Money fields, each named with F_ in front, e.g. F_Miete.
    for (const char *name : {"Jahreslohn",
                             "VWL",
                             "Sozialleistungen",
                             "Lohnkosten",
                             "Sozialabgaben",
                             "ZVK",
                             "Freileistungen",
                             "LNebenkosten",
                             "Miete",
                             "GWG",
                             "Abschreibung",
                             "Versicherung",
                             "Gebuehren",
                             "KfzKosten",
                             "Reisekosten",
                             "Fremdkosten",
                             "Steuerberatung",
                             "Bewirtung",
                             "Verbrauchsmat",
                             "PortoTelefon",
                             "Steuern",
                             "Zinsen",
                             "Gehaelter",
                             "Werbung",
                             "Reparaturen",
                             "SonstigeKosten",
                             "Gemeinkosten",
                             "GesamtKosten"})
        t.f(QStringLiteral("F_") + QLatin1String(name), Money);
    // Runs without digits give one-digit suffixes: F_MahnBetrag1 to F_MahnBetrag3, and likewise
    // for F_MahnWartetage and F_Mahnform.
    t.f("F_StundenproJahr", Float)
        .f("F_ErstePosNo", Int32)
        .f("F_Printwait", Int16)
        .f("F_FixtermUpdateMonth", Int16)
        .f("F_BitMapTransparent", Bool)
        .f("F_BitMapTransparentColor", Int32)
        .f("F_KostenausZeiterfass", Bool)
        .f("F_RgMitKopievermerk", Bool)
        .str("F_AdminPsw", 10)
        .f("F_Basiszinssatz", Float)
        .f("F_Mahnart", Int16)
        .f("F_MahnStufeMax", Int16)
        .f("F_MahnCopies", Int16)
        .run("F_MahnBetrag", 1, 3, Money)
        .f("F_MahnProzent", Float)
        .f("F_MahnFristTage", Int16)
        .run("F_MahnWartetage", 1, 3, Int16)
        .run("F_Mahnform", 1, 3, Int32)
        // Empty (an older store) counts as on, like a new company.
        .f("F_KorrGrundVerlangt", Bool);
    // F_ID becomes NOT NULL. Of the three case-insensitive indexes, only the two over strings get
    // COLLATE NOCASE, since F_Mandant is Int32; they are stored as Firmen_ plus the index name.
    t.primary({"F_ID"}).ci("F_INameInt", {"F_NameIntern"}).ci("F_IName1", {"F_Name1"}).ci("F_IMAndant", {"F_Mandant"});
    return t.build();
}

TableDef objekte()
{
    TableBuilder t(QStringLiteral("Objekte"));
    // Fields in column order; the Mahn fields come in three numbered sets, like those of Firmen.
    t.f("O_ID", Int32)
        .f("O_Nr", Int32)
        .str("O_Match", 40)
        .str("O_Name1", 40)
        .str("O_Name2", 40)
        .str("O_Name3", 40)
        .str("O_Strasse", 40)
        .str("O_Plz", 10)
        .str("O_Ort", 30)
        .str("O_Telefon", 22)
        .str("O_Handy", 22)
        .str("O_Fax", 22)
        .str("O_Email", 80)
        .str("O_Website", 80)
        .str("O_Sachbearbeiter", 40)
        .str("O_PlanInfo", 60)
        .f("O_Vertragsbeginn", Date)
        .f("O_Rechnungsstellung", Bool)
        .f("O_FibuKonto", Int32)
        .str("O_Buchtext", 40)
        .f("O_RgZahlbed", Int16)
        .f("O_KopienRG", Int16)
        .f("O_PrintFormNo", Int16)
        .str("O_Bankname", 40)
        .str("O_BankBlz", 8)
        .str("O_BankKonto", 11)
        .f("O_BankZahlart", Int16)
        .str("O_BankTelefon", 22)
        .str("O_BankAnprech", 40)
        .f("O_Kunde", Int32)
        .f("O_BerichtIntervall", Int16)
        .f("O_BerichtModus", Int16)
        .f("O_UseKundenAdresseKb", Bool)
        .f("O_BerichtUnerledigt", Int16)
        .f("O_PrintFormNoKB", Int16)
        .f("O_KopienKB", Int16)
        .str("O_RgName1", 40)
        .str("O_RgName2", 40)
        .str("O_RgName3", 40)
        .str("O_RgStrasse", 40)
        .str("O_RgPlz", 10)
        .str("O_RgOrt", 30)
        .f("O_Mahnart", Int16)
        .f("O_MahnStufeMax", Int16)
        .f("O_MahnCopies", Int16)
        .run("O_MahnBetrag", 1, 3, Money)
        .f("O_MahnProzent", Float)
        .f("O_MahnFristTage", Int16)
        .run("O_MahnWarteTage", 1, 3, Int16)
        .f("O_MahnForm1", Int32)
        .f("O_Mahnform2", Int32)
        .f("O_Mahnform3", Int32);
    // Six formatted memos in alternating order: O_MahnTextV1, O_MahnTextN1, then V2, N2, V3, N3.
    for (int i = 1; i <= 3; ++i)
        t.f(QStringLiteral("O_MahnTextV%1").arg(i), FormattedMemo, 240)
            .f(QStringLiteral("O_MahnTextN%1").arg(i), FormattedMemo, 240);
    // O_Std01 to O_Std07 are Float fields with two-digit suffixes.
    t.run("O_MahnCnt", 1, 3, Int16)
        .str("O_Termin", 40)
        .str("O_Auswahl", 40)
        .str("O_Selektion", 40)
        .str("O_Grund", 40)
        .str("O_PlanQuadrat", 15)
        .f("O_GrundstueckQm", Float)
        .f("O_WohneinheitPrivat", Int16)
        .f("O_WohneinheitGewerb", Int16)
        .f("O_Rabatten", Int16)
        .f("O_Buesche", Int16)
        .str("O_Heizungsart", 40)
        .f("O_AnzahlTanks", Int16)
        .f("O_PlanMaskID", Int32)
        .f("O_RgvZusatzPosID", Int32)
        .f("O_Selected", Bool)
        .f("O_Aktiv", Bool)
        .f("O_Bereich", Int32)
        .f("O_Lastaccess", DateTime)
        .str("O_Lastuser", 30)
        .f("O_AdressRef", Int32)
        .f("O_ObjektLohn", Money)
        .f("O_ObjektLohnWD", Money)
        .f("O_Langbezeich", Memo, 40)
        .f("O_Beschreibung", Memo, 240)
        .f("O_Notizen", FormattedMemo, 240)
        .f("O_WdText", FormattedMemo, 240)
        .f("O_Kostgroup", Int16)
        .run("O_Std", 1, 7, Float, 0, 2);
    // Indexes that mix numbers and text collate only their text keys: O_IKunde is over two Int32
    // fields and gets no collation, while O_IPlzOrt collates both of its fields. O_INr is unique,
    // so the store rejects a second record with the same O_Nr.
    t.primary({"O_ID"})
        .ci("O_IKunde", {"O_Kunde", "O_Nr"})
        .ci("O_IOrt", {"O_Ort"})
        .ci("O_IPlzOrt", {"O_Plz", "O_Ort"})
        .ci("O_IStrasse", {"O_Strasse"})
        .ci("O_IName1", {"O_Name1"})
        .ci("O_IMatch", {"O_Match"})
        .index("O_INr", {"O_Nr"}, IndexOption::Unique | IndexOption::CaseInsensitive);
    return t.build();
}

TableDef otaetNeu()
{
    TableBuilder t(QStringLiteral("OTaetNeu"));
    // TS_Objekt and TS_ObjID each lead an index together with TS_Abschnitt and TS_Taetigkeit.
    t.f("TS_ID", Int32)
        .str("TS_Abschnitt", 20)
        .f("TS_ObjID", Int32)
        .f("TS_Objekt", Int32)
        .f("TS_Taetigkeit", Int32)
        .f("TS_Modus", Int16)
        .f("TS_StartDatum", Date)
        .f("TS_AktuellBis", Date)
        .str("TS_Wtag", 7)
        .f("TS_AstID", Int32)
        .f("TS_Func", Int16)
        .f("TS_TeamID", Int32)
        .f("TS_TeamNr", Int16)
        .f("TS_Menge", Int16)
        .f("TS_Dauer", Float)
        .f("TS_EkPreis", Money)
        .f("TS_VkPreis", Money)
        .f("TS_MwstKz", Int16)
        .f("TS_Kostart", Int16)
        .f("TS_Rechmode", Int16)
        .f("TS_SubUntNr", Int32)
        .f("TS_ProvisID", Int16)
        .str("TS_Param", 80)
        .f("TS_OldTaetigNr", Int32)
        .f("TS_OldTeamNr", Int32);
    // In I_TsObjekt and I_ObjID only TS_Abschnitt is text, so it alone gets COLLATE NOCASE in the
    // created index.
    t.primary({"TS_ID"})
        .ci("I_TsObjekt", {"TS_Objekt", "TS_Abschnitt", "TS_Taetigkeit"})
        .ci("I_TsTaetig", {"TS_Taetigkeit"})
        .ci("I_ObjID", {"TS_ObjID", "TS_Abschnitt", "TS_Taetigkeit"});
    return t.build();
}

TableDef personal()
{
    TableBuilder t(QStringLiteral("Personal"));
    // P_Memo and P_LohnZuwendung carry their sizes of 240 and 160 into TEXT(n); P_Passfoto is
    // declared as BLOB.
    t.f("P_ID", Int32)
        .f("P_Nr", Int32)
        .str("P_Match", 20)
        .str("P_Name1", 30)
        .str("P_Name2", 30)
        .str("P_Vorname", 30)
        .str("P_Strasse", 30)
        .str("P_Plz", 10)
        .str("P_Ort", 30)
        .str("P_Telefon", 22)
        .str("P_Handy", 22)
        .str("P_Fax", 22)
        .str("P_Email", 80)
        .str("P_Anrede", 10)
        .str("P_Land", 30)
        .f("P_Aktiv", Bool)
        .str("P_Bankname", 40)
        .str("P_BankBlz", 8)
        .str("P_BankKontoNr", 11)
        .f("P_BankZahlart", Int16)
        .str("P_EhefrauName", 30)
        .f("P_EhefrauGebDat", Date)
        .str("P_EhefrauGebOrt", 30)
        .f("P_Memo", Memo, 240)
        .f("P_Geburtsdatum", Date)
        .str("P_Job", 30)
        .str("P_Pkw", 30)
        .str("P_Steuerklasse", 30)
        .f("P_Kinder", Float)
        .str("P_Religion", 30)
        .str("P_Krankenkasse", 30)
        .f("P_Bruttolohn", Money)
        .str("P_Arbeitszeit", 30)
        .f("P_LohnZuwendung", Memo, 160)
        .f("P_Passfoto", Graphic)
        .str("P_GebName", 30)
        .str("P_GebOrt", 30)
        .str("P_Familienstand", 30)
        .str("P_Nationalitaet", 30)
        .str("P_KKmitgliedsNr", 30)
        .str("P_SozialVersNr", 30)
        .str("P_Anstellart", 20)
        .str("P_VWL", 30)
        .f("P_Freistellung", Bool)
        .f("P_Eintritt", Date)
        .f("P_LNebenkosten", Money)
        .f("P_Gemeinkosten", Money)
        .f("P_Einstandspreis", Money)
        .f("P_Selbstkostenpreis", Money)
        .f("P_Gewinnaufschlag", Money)
        .f("P_StundenProTag", Float)
        .f("P_StundenProMonat", Float)
        .f("P_StundenWocheMax", Float)
        .f("P_StundenMonatMax", Float)
        .f("P_LohnVkPreis", Money)
        .f("P_StdVerrech1", Money)
        .f("P_StdVerrech2", Money)
        .f("P_ProvisionProzent", Float)
        .f("P_OptTourplan", Bool);
    // P_INr is neither unique nor case-insensitive, unlike O_INr of Objekte, so the store lets two
    // persons share a number. I_PNameVorname collates both of its name fields.
    t.primary({"P_ID"})
        .ci("I_PNameVorname", {"P_Name1", "P_Vorname"})
        .index("P_INr", {"P_Nr"})
        .ci("P_IMatch", {"P_Match"})
        .ci("P_IOrt", {"P_Ort"});
    return t.build();
}

TableDef taetig()
{
    TableBuilder t(QStringLiteral("Taetig"));
    // T_TextTour and T_TextKontroll are declared RICHTEXT(240).
    t.f("T_ID", Int32)
        .f("T_Nr", Int32)
        .str("T_Match", 40)
        .str("T_Gruppe", 20)
        .f("T_AstID", Int32)
        .str("T_BasisEinheit", 10)
        .f("T_BasisPreis", Money)
        .f("T_Vkpreis", Money)
        .f("T_BasisMinuten", Float)
        .f("T_MwstKz", Int16)
        .f("T_KostArt", Int32)
        .f("T_Func", Int16)
        .f("T_Druckabschnitt", Int16)
        .f("T_TextTour", FormattedMemo, 240)
        .f("T_TextKontroll", FormattedMemo, 240);
    // I_TNr is a plain index over the Int32 T_Nr; the two case-insensitive indexes are over
    // strings.
    t.primary({"T_ID"}).index("I_TNr", {"T_Nr"}).ci("T_IMatch", {"T_Match"}).ci("T_IGruppe", {"T_Gruppe"});
    return t.build();
}

TableDef ausfIV()
{
    TableBuilder t(QStringLiteral("AusfIV"));
    t.f("AI_ID", Int32).str("AI_Text", 30).f("AI_Wochen", Int32).f("A_Sort", Int32);
    // AI_ISort is stored as AusfIV_AI_ISort over A_Sort.
    t.primary({"AI_ID"}).index("AI_ISort", {"A_Sort"});
    return t.build();
}

TableDef banken()
{
    TableBuilder t(QStringLiteral("Banken"));
    t.str("BankName", 40).str("BankBLZ", 8);
    // Banken has no primary() call, so CREATE TABLE gets no PRIMARY KEY clause, primaryKey()
    // returns nullptr and neither field is NOT NULL.
    t.ci("B_IName", {"BankName"}).index("B_IBlz", {"BankBLZ"});
    return t.build();
}

TableDef qrFrmDef()
{
    TableBuilder t(QStringLiteral("QrFrmDef"));
    t.f("QF_ID", Int32)
        .f("Q_FormType", Int32)
        .str("Q_FileName", 20)
        .str("Q_Comment", 60)
        .f("Q_Protect", Bool)
        .f("Q_SelectGroup", Int32);
    // Q_IFormType is a plain index over the Int32 Q_FormType.
    t.primary({"QF_ID"}).index("Q_IFormType", {"Q_FormType"});
    return t.build();
}

TableDef ftpDef()
{
    TableBuilder t(QStringLiteral("FtpDef"));
    // Strings are declared with their sizes, e.g. Ftp_Hostname as VARCHAR(160); Ftp_Mailtext is
    // TEXT(240).
    t.f("Ftp_ID", Int32)
        .str("Ftp_Description", 80)
        .str("Ftp_Hostname", 160)
        .str("Ftp_Username", 160)
        .str("Ftp_Password", 80)
        .str("Ftp_Userdir", 80)
        .str("Ftp_CryptString", 80)
        .f("Ftp_MaxCapacity", Int32)
        .f("Ftp_Sendmail", Bool)
        .str("Ftp_SenderName", 80)
        .str("Ftp_SenderMail", 80)
        .f("Ftp_Authentic", Bool)
        .str("Ftp_Betreff", 80)
        .str("Ftp_MailHost", 80)
        .str("Ftp_MailUser", 160)
        .str("Ftp_MailPassword", 80)
        .f("Ftp_Mailtext", Memo, 240);
    // I_Desc collates Ftp_Description, so the index ignores letter case.
    t.primary({"Ftp_ID"}).ci("I_Desc", {"Ftp_Description"});
    return t.build();
}

TableDef scandev()
{
    TableBuilder t(QStringLiteral("Scandev"));
    // required() makes SV_ID and SV_ScannerID NOT NULL before primary() is called; primary() would
    // mark SV_ID again.
    t.required("SV_ID", Int32)
        .f("SV_Type", Int32)
        .str("SV_Name", 30)
        .required("SV_ScannerID", Int32)
        .f("SV_Pers", Int32)
        .f("SV_ErhaltenAm", Date)
        .f("SV_Zuletztgelesen", DateTime)
        .str("SV_LetzterScan", 40)
        .str("SV_Kommentar", 40)
        .f("SV_Bindung", Bool);
    // SV_IScannerID is not unique.
    t.primary({"SV_ID"}).index("SV_IScannerID", {"SV_ScannerID"});
    return t.build();
}

TableDef scanimp()
{
    TableBuilder t(QStringLiteral("Scanimp"));
    // Twelve Int32 fields appended in list order, SC_ID first.
    for (const char *name : {"SC_ID", "SC_Seq", "SC_EntryType", "SC_TourID", "SC_TourNr", "SC_ObjNr", "SC_ObjID",
                             "SC_PersNr", "SC_TaetigNr", "SC_TaetigID", "SC_JobID", "SC_TourType"})
        t.f(QLatin1String(name), Int32);
    t.f("SC_TourDate", DateTime)
        .f("SC_StartTime", DateTime)
        .f("SC_EndTime", DateTime)
        .f("SC_Dauer", Float)
        .f("SC_CalcMode", Int32)
        .f("SC_State", Int32)
        .f("SC_ScannerID", Int32)
        .f("SC_Ref", Int32);
    // Only the primary key, with no secondary index.
    t.primary({"SC_ID"});
    return t.build();
}

/// The scan files whose records were saved, by size and SHA-256, so no file is imported twice.
TableDef scanfile()
{
    TableBuilder t(QStringLiteral("Scanfile"));
    t.f("SF_ID", Int32)
        .f("SF_Groesse", Int32)
        .str("SF_SHA256", 64)
        .f("SF_ScannerID", Int32)
        .f("SF_Verarbeitet", DateTime)
        .f("SF_RestAb", Int32);
    // The unique index covers the pair of hash and size in that order, so inserting a file whose
    // pair is already stored fails in the store. On an older store whose rows already repeat a
    // pair, addMissingIndexes leaves this index missing.
    t.primary({"SF_ID"}).index("SF_IDatei", {"SF_SHA256", "SF_Groesse"}, IndexOption::Unique);
    return t.build();
}

TableDef mdeObj()
{
    TableBuilder t(QStringLiteral("MdeObj"));
    // The same seven leading Int32 fields as Scanimp, with the same names and types.
    for (const char *name : {"SC_ID", "SC_Seq", "SC_EntryType", "SC_TourID", "SC_TourNr", "SC_ObjNr", "SC_ObjID"})
        t.f(QLatin1String(name), Int32);
    t.str("SC_ObjBez", 80)
        .f("SC_TourDate", DateTime)
        .f("SC_StartTime", DateTime)
        .f("SC_EndTime", DateTime)
        .f("SC_Dauer", Float)
        .f("SC_DauerPers", Float)
        .f("SC_DauerJob", Float)
        .f("SC_CalcMode", Int32)
        .f("SC_State", Int32)
        .f("SC_ScannerID", Int32)
        .f("SC_Ref", Int32);
    // Beyond the visit order by date: the period views filter on the start and sum per site.
    t.primary({"SC_ID"})
        .ci("I_DateTourID", {"SC_TourDate", "SC_TourID"})
        .index("I_OStart", {"SC_StartTime"})
        .index("I_OObjNr", {"SC_ObjNr", "SC_StartTime"});
    // I_DateTourID is marked case-insensitive but holds a DateTime and an Int32, so the created
    // index has no collation, and describeTable takes the option from this definition.
    return t.build();
}

TableDef mdePJ()
{
    TableBuilder t(QStringLiteral("MdePJ"));
    // Starts with the same seven fields as MdeObj, then adds person and activity fields, each
    // group with its own start, end and duration.
    for (const char *name : {"SC_ID", "SC_Seq", "SC_EntryType", "SC_TourID", "SC_TourNr", "SC_ObjNr", "SC_ObjID"})
        t.f(QLatin1String(name), Int32);
    t.str("SC_ObjBez", 80)
        .f("SC_PersNr", Int32)
        .str("SC_Persname", 40)
        .f("SC_TaetigNr", Int32)
        .f("SC_TaetigID", Int32)
        .f("SC_JobID", Int32)
        .str("SC_TaetigText", 80)
        .f("SC_TourDate", DateTime)
        .f("SC_StartPers", DateTime)
        .f("SC_EndPers", DateTime)
        .f("SC_DauerPers", Float)
        .f("SC_StartJob", DateTime)
        .f("SC_EndJob", DateTime)
        .f("SC_DauerJob", Float)
        .f("SC_CalcMode", Int32)
        .f("SC_State", Int32)
        .f("SC_ScannerID", Int32)
        .f("SC_Ref", Int32);
    // The person and activity views filter on their start fields and read in number-and-start order;
    // the visit grid reads its persons by SC_Ref.
    t.primary({"SC_ID"})
        .ci("I_DateTourObj", {"SC_TourDate", "SC_TourID", "SC_ObjNr"})
        .index("I_PStartPers", {"SC_StartPers"})
        .index("I_PStartJob", {"SC_StartJob"})
        .index("I_PRef", {"SC_Ref"})
        .index("I_PPersNr", {"SC_PersNr", "SC_StartPers"})
        .index("I_PTaetigNr", {"SC_TaetigNr", "SC_StartJob"});
    // I_DateTourObj, like I_DateTourID of MdeObj, is case-insensitive over fields that are not
    // text; the five plain indexes get no collation.
    return t.build();
}

TableDef mdeTour()
{
    TableBuilder t(QStringLiteral("MdeTour"));
    // Every name here also occurs in MdeObj or MdePJ with the same type.
    t.f("SC_ID", Int32)
        .f("SC_TourNr", Int32)
        .f("SC_TourDate", DateTime)
        .f("SC_StartTime", DateTime)
        .f("SC_EndTime", DateTime)
        .f("SC_Dauer", Float)
        .f("SC_PersNr", Int32)
        .f("SC_State", Int32);
    // Only the primary key.
    t.primary({"SC_ID"});
    return t.build();
}

/// The correction journal: one row per field a person changed in a posted or raw record. The program
/// only ever appends to it.
TableDef korrektur()
{
    TableBuilder t(QStringLiteral("Korrektur"));
    // KR_Alt, KR_Neu and KR_Grund are strings of 255 characters.
    t.f("KR_ID", Int32)
        .f("KR_Zeit", DateTime)
        .str("KR_Benutzer", 40)
        .str("KR_Rechner", 64)
        .str("KR_Quelle", 60)
        .str("KR_Tabelle", 20)
        .f("KR_Schluessel", Int32)
        .str("KR_Feld", 40)
        .str("KR_Alt", 255)
        .str("KR_Neu", 255)
        .str("KR_Grund", 255);
    // I_KZeit orders the rows by time. I_KSatz finds the rows of one record by table name and key,
    // and is not case-insensitive.
    t.primary({"KR_ID"}).index("I_KZeit", {"KR_Zeit"}).index("I_KSatz", {"KR_Tabelle", "KR_Schluessel"});
    return t.build();
}

/// The state of each month whose records were checked, closed or exported (a month without a row is open).
TableDef monatsabschluss()
{
    TableBuilder t(QStringLiteral("Monatsabschluss"));
    t.f("MA_Monat", Int32) // yyyymm
        .f("MA_Zustand", Int16)
        .str("MA_Benutzer", 40)
        .f("MA_Zeit", DateTime)
        .f("MA_Korrekturlauf", Bool);
    // The month number is the key, so each month has at most one row.
    t.primary({"MA_Monat"});
    return t.build();
}

/// The rules of the exception list that the user switched off or gave other limits; a rule without a row runs
/// with its default limits.
TableDef pruefregel()
{
    TableBuilder t(QStringLiteral("Pruefregel"));
    // PR_Grenze1 to PR_Grenze4 are Float fields.
    t.str("PR_Regel", 20).f("PR_Aktiv", Bool).run("PR_Grenze", 1, 4, Float);
    // The key is a string, and primary keys get no COLLATE NOCASE, so rule names are compared with
    // their letter case.
    t.primary({"PR_Regel"});
    return t.build();
}

/// The exception list of the last check, in list order: the windows, the report and the exports read it.
TableDef pruefpunkt()
{
    TableBuilder t(QStringLiteral("Pruefpunkt"));
    t.f("PP_ID", Int32)
        .f("PP_Schwere", Int16)
        .str("PP_Regel", 20)
        .str("PP_RegelText", 60)
        .f("PP_Datum", Date)
        .f("PP_PersNr", Int32)
        .f("PP_ObjNr", Int32)
        .f("PP_Besuch", Int32)
        .str("PP_Text", 255);
    // Only the primary key, with no secondary index.
    t.primary({"PP_ID"});
    return t.build();
}

/// Each read of a scanner with its clock and the computer's at that moment: the exception list warns of a
/// scanner whose clock was off, which shifts the times of its scans.
TableDef scanlesung()
{
    TableBuilder t(QStringLiteral("Scanlesung"));
    t.f("SL_ID", Int32).f("SL_ScannerID", Int32).f("SL_Rechnerzeit", DateTime).f("SL_Scannerzeit", DateTime);
    // I_SLZeit is a plain index over SL_Rechnerzeit.
    t.primary({"SL_ID"}).index("I_SLZeit", {"SL_Rechnerzeit"});
    return t.build();
}

/// The small lookup tables that only travel with a client's data.
QList<TableDef> carriedTables()
{
    // Six tables with names in capitals, each keyed by its ID field; canonicalTableName returns
    // these capitals for any spelling.
    QList<TableDef> tables;
    tables.append(TableBuilder(QStringLiteral("KOSTART"))
                      .f("KA_ID", Int32)
                      .f("KA_Nr", Int32)
                      .str("KA_Text", 40)
                      .primary({"KA_ID"})
                      .build());
    tables.append(TableBuilder(QStringLiteral("MGEINH"))
                      .f("ME_ID", Int32)
                      .str("ME_Kurz", 10)
                      .str("ME_Text", 40)
                      .primary({"ME_ID"})
                      .build());
    tables.append(TableBuilder(QStringLiteral("MWSTSATZ"))
                      .f("MW_ID", Int32)
                      .f("MW_Kz", Int16)
                      .f("MW_Satz", Float)
                      .str("MW_Text", 40)
                      .f("MW_GueltigAb", Date)
                      .primary({"MW_ID"})
                      .build());
    // ZAHLART holds only its key and one text field.
    tables.append(
        TableBuilder(QStringLiteral("ZAHLART")).f("ZA_ID", Int32).str("ZA_Text", 40).primary({"ZA_ID"}).build());
    tables.append(TableBuilder(QStringLiteral("ZAHLBED"))
                      .f("ZB_ID", Int32)
                      .str("ZB_Text", 80)
                      .f("ZB_Tage", Int16)
                      .f("ZB_SkontoTage", Int16)
                      .f("ZB_Skonto", Float)
                      .primary({"ZB_ID"})
                      .build());
    tables.append(TableBuilder(QStringLiteral("ZEITART"))
                      .f("ZT_ID", Int32)
                      .str("ZT_Text", 40)
                      .f("ZT_Faktor", Float)
                      .primary({"ZT_ID"})
                      .build());
    return tables;
}

} // namespace

const QList<TableDef> &schemaTables()
{
    // Built on the first call only and then shared; the returned reference stays valid for the
    // rest of the program.
    static const QList<TableDef> kTables = [] {
        // Order matters to callers: canonicalTableName takes the first matching name,
        // fieldTypeByName keeps the type of the last table holding a field name, and
        // addMissingIndexes works through the tables in this order.
        QList<TableDef> all{firmen(),    objekte(),         otaetNeu(),   personal(),   taetig(),
                            ausfIV(),    banken(),          qrFrmDef(),   ftpDef(),     scandev(),
                            scanimp(),   scanfile(),        mdeObj(),     mdePJ(),      mdeTour(),
                            korrektur(), monatsabschluss(), pruefregel(), pruefpunkt(), scanlesung()};
        // The six carried tables follow the twenty built above, 26 in all.
        all.append(carriedTables());
        return all;
    }();
    return kTables;
}

TableDef labelListTableDef(const QString &name)
{
    // Built anew on each call under the given name, which is not checked against the label list
    // pattern.
    TableBuilder t(name);
    // Ten fields: L_ID, L_Selected, and L_Field1 to L_Field8, each a string of 80.
    t.f("L_ID", Int32).f("L_Selected", Bool).run("L_Field", 1, 8, String, 80);
    // The case-insensitive SORT index over L_Field1 is stored as the table name plus _SORT, e.g.
    // Tmppr012_SORT.
    t.primary({"L_ID"}).ci("SORT", {"L_Field1"});
    return t.build();
}

} // namespace tekvora::db
