// The created database holds every object of the schema, compared against the system tables.

#include "ExpectedTables.h"
#include "SchemaFixture.h"

#include "schema/CashierCode.h"
#include "schema/ValueCodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <set>

namespace {

// Checks a newly created database against the expected schema by turning rows of Firebird's system
// tables into short texts and comparing those with lists written in the same form. The
// SchemaObjects tests only read, so they share one database that is created before the first of
// them and removed after the last; columnsOf, parametersOf and names build the texts on top of the
// inherited rows(). The CreateDatabase tests instead run the creation itself, each in its own
// temporary folder, to check refusals, cleanup after a failing script and the order of the
// scripts. A separate small test fixes the hour at which the shift changes.
QString typeText(int type, int subType, int length, int charLength, int precision, int scale)
{
    // The integer storage types hold NUMERIC when the sub type is 1 and DECIMAL when it is 2. The
    // flag is used just in the three integer cases, because on a BLOB the same number has another
    // meaning and must print as BLOB SUB_TYPE 1.
    const bool exact = subType == 1 || subType == 2;
    // The system tables store the scale as a negative power of ten, hence the sign change: type
    // 16, sub type 1, precision 18 and scale -2 give NUMERIC(18,2).
    const QString numeric = QStringLiteral("%1(%2,%3)")
                                .arg(subType == 2 ? QStringLiteral("DECIMAL") : QStringLiteral("NUMERIC"))
                                .arg(precision)
                                .arg(-scale);
    switch (type) {
    case 7: return exact ? numeric : QStringLiteral("SMALLINT");
    case 8: return exact ? numeric : QStringLiteral("INTEGER");
    case 16: return exact ? numeric : QStringLiteral("BIGINT");
    case 27: return QStringLiteral("DOUBLE PRECISION");
    case 12: return QStringLiteral("DATE");
    case 13: return QStringLiteral("TIME");
    case 35: return QStringLiteral("TIMESTAMP");
    // The field length counts bytes, so with a multi-byte character set it is larger than the
    // declared size. The character length is preferred, and the byte length serves when that is 0,
    // the value the queries put in place of NULL.
    case 37: return QStringLiteral("VARCHAR(%1)").arg(charLength > 0 ? charLength : length);
    case 14: return QStringLiteral("CHAR(%1)").arg(charLength > 0 ? charLength : length);
    case 261: return QStringLiteral("BLOB SUB_TYPE %1").arg(subType);
    // A type that is not listed still yields a text with its number, so it shows up as a readable
    // mismatch in the comparison.
    default: return QStringLiteral("type %1").arg(type);
    }
}

// Reads six neighbouring values starting at index from, in the order in which kFieldColumns
// selects them. Callers pass the number of columns they select before that block: 1 in columnsOf,
// 2 in parametersOf.
QString fieldText(const QVariantList& r, int from)
{
    return typeText(r[from].toInt(), r[from + 1].toInt(), r[from + 2].toInt(), r[from + 3].toInt(),
                    r[from + 4].toInt(), r[from + 5].toInt());
}

// This list is pasted into queries through %1 and needs RDB$FIELDS joined under the alias F. Its
// order and count are tied to fieldText, and columnsOf also relies on there being six entries to
// find the flags that follow.
const char* kFieldColumns = "F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SUB_TYPE, 0), F.RDB$FIELD_LENGTH, "
                            "COALESCE(F.RDB$CHARACTER_LENGTH, 0), COALESCE(F.RDB$FIELD_PRECISION, 0), "
                            "COALESCE(F.RDB$FIELD_SCALE, 0)";

// Lists what is missing and what is extra instead of two long sets.
void expectSameSet(const std::set<QString>& got, const std::set<QString>& expected)
{
    // Both loops use EXPECT, not ASSERT, so one run reports all the differences in both
    // directions.
    for (const QString& e : expected)
        EXPECT_TRUE(got.count(e)) << "missing: " << e.toStdString();
    for (const QString& g : got)
        EXPECT_TRUE(expected.count(g)) << "unexpected: " << g.toStdString();
}

} // namespace

// One database for the read-only checks of this file.
class SchemaObjects : public ::testing::Test, protected SqlRunner {
protected:
    // Runs once before the first test of the suite, which saves creating a database per test. This
    // works as long as the tests do not write, since a change made by one would be seen by the
    // next.
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        // release() hands the connection over to the raw static pointer, so from here on
        // TearDownTestSuite has to delete it.
        conn_ = createTestDatabase(*dir_).release();
    }
    static void TearDownTestSuite()
    {
        // The connection goes first because the database file lies inside the folder that the next
        // line removes.
        delete conn_;
        delete dir_;
    }
    // GoogleTest builds a new fixture object for each test, and its SqlRunner part starts with a
    // null connection, so the shared one has to be set again before any query.
    void SetUp() override { setConnection(conn_); }

    // "NAME TYPE [NOT NULL|computed]" for each column of a table or view, in order.
    std::vector<QString> columnsOf(const QString& relation, bool annotate = true)
    {
        // Each row holds the name at index 0, the six type values at 1 to 6, the null flag at 7
        // and the computed flag at 8. The null flag is taken from the column first and then from
        // its domain, so a NOT NULL declared in a domain counts too.
        std::vector<QString> out;
        const auto rs = rows(QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), %1, "
                                            "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), "
                                            "IIF(F.RDB$COMPUTED_BLR IS NULL, 0, 1) "
                                            "FROM RDB$RELATION_FIELDS RF "
                                            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                            "WHERE RF.RDB$RELATION_NAME = :R ORDER BY RF.RDB$FIELD_POSITION")
                                 .arg(QLatin1String(kFieldColumns)),
                             {{"R", relation}});
        for (const QVariantList& r : rs) {
            QString text = r[0].toString() + u' ' + fieldText(r, 1);
            // Without annotate the text ends after the type, as the view checks expect. Otherwise
            // computed is tested before NOT NULL, so a computed column never carries both words.
            if (!annotate)
                ;
            else if (r[8].toInt() == 1)
                text += QStringLiteral(" computed");
            else if (r[7].toInt() == 1)
                text += QStringLiteral(" NOT NULL");
            out.push_back(text);
        }
        return out;
    }

    // "IN|OUT NAME TYPE" for each parameter of a procedure, inputs first.
    std::vector<QString> parametersOf(const QString& procedure)
    {
        // Parameter type 0 is an input and 1 an output, so sorting by type puts the inputs first,
        // and the number then gives the declared order within each group. The type values start at
        // index 2, after the direction and the name.
        std::vector<QString> out;
        const auto rs = rows(QStringLiteral("SELECT P.RDB$PARAMETER_TYPE, TRIM(P.RDB$PARAMETER_NAME), %1 "
                                            "FROM RDB$PROCEDURE_PARAMETERS P "
                                            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
                                            "WHERE P.RDB$PROCEDURE_NAME = :P "
                                            "ORDER BY P.RDB$PARAMETER_TYPE, P.RDB$PARAMETER_NUMBER")
                                 .arg(QLatin1String(kFieldColumns)),
                             {{"P", procedure}});
        for (const QVariantList& r : rs)
            out.push_back((r[0].toInt() == 0 ? QStringLiteral("IN ") : QStringLiteral("OUT ")) + r[1].toString()
                          + u' ' + fieldText(r, 2));
        return out;
    }

    // Collects the first column of each row and ignores the others. System names are padded with
    // blanks, so the queries passed in have to TRIM them or the texts will not match; equal values
    // fall together in the set.
    std::set<QString> names(const QString& sql)
    {
        std::set<QString> out;
        for (const QVariantList& r : rows(sql))
            out.insert(r[0].toString());
        return out;
    }

    static QTemporaryDir* dir_;
    // Hides the private member of the same name in SqlRunner. The inherited helpers use their own
    // pointer, which is why SetUp copies this one across.
    static db::Connection* conn_;
};

QTemporaryDir* SchemaObjects::dir_ = nullptr;
db::Connection* SchemaObjects::conn_ = nullptr;

TEST_F(SchemaObjects, EveryTableHasItsColumnsInOrderWithTypeAndNullability)
{
    // Added by hand so that the closing comparison of table names accepts this table. The loop
    // below compares columns just for what expectedTables() lists.
    std::set<QString> expectedNames{QStringLiteral("DETCOMPRAS_ANTERIOR")}; // where purchases keep prior prices
    for (const ExpectedTable& t : expectedTables()) {
        SCOPED_TRACE(t.name);
        expectedNames.insert(QString::fromLatin1(t.name));
        std::vector<QString> expected;
        for (const ExpectedColumn& c : t.columns) {
            QString text = QStringLiteral("%1 %2").arg(QLatin1String(c.name), QLatin1String(c.type));
            // An empty string means a nullable column and adds nothing. Other values must be
            // spelled as columnsOf writes them, so ID, INTEGER and NOT NULL become "ID INTEGER NOT
            // NULL".
            if (*c.null)
                text += u' ' + QLatin1String(c.null);
            expected.push_back(text);
        }
        // The vectors are compared element by element, so a column in the wrong position fails
        // even if its name and type are right.
        EXPECT_EQ(columnsOf(QString::fromLatin1(t.name)), expected);
    }
    // Leaves out system tables and views, the latter recognised by their stored view definition. A
    // table that is in the database but not in the list fails as unexpected, so new tables must be
    // added to the expected ones.
    expectSameSet(names("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"),
                  expectedNames);
}

// Names are compared exactly as the database has them and say nothing reliable about the kind:
// PK_COMBOS is a UNIQUE constraint, and ID_DET_TRANSFER belongs to a table spelled DET_TRANFER.
TEST_F(SchemaObjects, KeysAndForeignKeysCarryTheirNames)
{
    // "name type table(columns)[->target]"
    const std::set<QString> expected = {
        "PK_ARTICULOS PRIMARY KEY ARTICULOS(ID)", "PK_RUBROS PRIMARY KEY RUBROS(NRO)",
        "PK_SUBRUBROS PRIMARY KEY SUBRUBROS(ID)", "PK_SUBRUBROS2 PRIMARY KEY SUBRUBROS2(ID)",
        "PK_MARCAS PRIMARY KEY MARCAS(ID)", "PK_GRUPOS PRIMARY KEY GRUPOS(ID)",
        "PK_COMBOS UNIQUE COMBOS(ID)", "IDX_PARTIDAS UNIQUE PARTIDAS(IDPAR)",
        "PK_PROVEED PRIMARY KEY PROVEED(ID)", "PK_CLIENTES PRIMARY KEY CLIENTES(ID)",
        "PK_ZONA UNIQUE ZONA(ID)", "PK_CAJEROS PRIMARY KEY CAJEROS(ID)",
        "PK_EMPRESAS PRIMARY KEY EMPRESAS(ID)", "PK_FORMADEPAGO UNIQUE FORMADEPAGO(ID)",
        "PK_PREMIOS_KALVO PRIMARY KEY PREMIOS_KALVO(IDP)", "PK_PUNTOS PRIMARY KEY PUNTOS(IDP)",
        "PK_FACTURAS PRIMARY KEY FACTURAS(ID)", "PK_DETALLE PRIMARY KEY DETALLE(ID)",
        "PK_FACTURAS_CC PRIMARY KEY FACTURAS_CC(ID)", "PK_DETALLE_CC PRIMARY KEY DETALLE_CC(ID)",
        "PK_COMPRAS PRIMARY KEY COMPRAS(ID)", "PK_DETCOMPRAS PRIMARY KEY DETCOMPRAS(ID)",
        "PK_OCOMPRAS PRIMARY KEY OCOMPRAS(ID)", "PK_DETOCOMPRAS PRIMARY KEY DETOCOMPRAS(ID)",
        "PK_PAGOSPRO PRIMARY KEY PAGOSPRO(ID)", "PK_CHEQUES PRIMARY KEY CHEQUES(ID)",
        "PK_MINIFAC PRIMARY KEY MINIFAC(ID)", "PK_MINIDET PRIMARY KEY MINIDET(ID)",
        "ID_FAC_TRANSFER UNIQUE FAC_TRANSFER(ID)", "ID_DET_TRANSFER UNIQUE DET_TRANFER(ID)",
        "PK_DETCOMPRAS_ANTERIOR PRIMARY KEY DETCOMPRAS_ANTERIOR(ID)",
        "FK_CLIENTES FOREIGN KEY CLIENTES(IDZONA)->ZONA",
        "FK_FACTURAS_CLIENTES FOREIGN KEY FACTURAS(IDCLI)->CLIENTES",
        "FK_DETALLE_FACTURAS FOREIGN KEY DETALLE(IDFAC)->FACTURAS",
        "FK_FACTURAS_CC_CLIENTES FOREIGN KEY FACTURAS_CC(IDCLI)->CLIENTES",
        "FK_DETALLE_CC_FACTURAS_CC FOREIGN KEY DETALLE_CC(IDFAC)->FACTURAS_CC",
        "FK_DETCOMPRAS_COMPRAS FOREIGN KEY DETCOMPRAS(IDCOMPRAS)->COMPRAS",
        "FK_OCOMPRAS_PROVEED FOREIGN KEY OCOMPRAS(IDPROV)->PROVEED",
        "FK_DETOCOMPRAS_OCOMPRAS FOREIGN KEY DETOCOMPRAS(IDOCOMPRAS)->OCOMPRAS",
        "FK_CHEQUES_PAGOS FOREIGN KEY CHEQUES(IDPAGOCOMPRA)->PAGOSPRO",
        "FK_MINIDET_MINIFAC FOREIGN KEY MINIDET(IDMINIFAC)->MINIFAC",
        "FK_MINIDET_ARTICULOS FOREIGN KEY MINIDET(IDART)->ARTICULOS",
        "FK_DET_TRANSFER_ARTICULOS FOREIGN KEY DET_TRANFER(IDART)->ARTICULOS",
        "FK_DET_TRANSFER_FACTRANSFER FOREIGN KEY DET_TRANFER(IDMINIFAC)->FAC_TRANSFER",
    };
    std::set<QString> got;
    // NOT NULL constraints live in the same system table, so the type filter keeps them out. The
    // last subquery finds the target of a foreign key in two steps, from the reference to the
    // unique constraint it points at, and from there to that constraint's table.
    for (const QVariantList& r : rows(
             "SELECT TRIM(C.RDB$CONSTRAINT_NAME), TRIM(C.RDB$CONSTRAINT_TYPE), TRIM(C.RDB$RELATION_NAME), "
             "(SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM RDB$INDEX_SEGMENTS S "
             " WHERE S.RDB$INDEX_NAME = C.RDB$INDEX_NAME), "
             "(SELECT TRIM(U.RDB$RELATION_NAME) FROM RDB$REF_CONSTRAINTS R "
             " JOIN RDB$RELATION_CONSTRAINTS U ON U.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
             " WHERE R.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME) "
             "FROM RDB$RELATION_CONSTRAINTS C "
             "WHERE C.RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY') "
             "AND C.RDB$RELATION_NAME IN "
             "(SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0)")) {
        QString text = QStringLiteral("%1 %2 %3(%4)").arg(r[0].toString(), r[1].toString(), r[2].toString(),
                                                           r[3].toString());
        // Primary and unique keys have no row in RDB$REF_CONSTRAINTS, so their target is NULL and
        // the arrow is left off. FK_CLIENTES has one and becomes "FK_CLIENTES FOREIGN KEY
        // CLIENTES(IDZONA)->ZONA".
        if (!r[4].isNull())
            text += QStringLiteral("->") + r[4].toString();
        got.insert(text);
    }
    expectSameSet(got, expected);

    // Detail lines go with their header; the other references refuse the delete.
    const auto rules = rows("SELECT TRIM(RDB$CONSTRAINT_NAME), TRIM(RDB$DELETE_RULE) FROM RDB$REF_CONSTRAINTS");
    // Looking up a name that is absent inserts an empty text, which equals neither rule, so a
    // missing foreign key fails below instead of passing unnoticed.
    std::map<QString, QString> deleteRule;
    for (const QVariantList& r : rules)
        deleteRule[r[0].toString()] = r[1].toString();
    // The six names here and the seven in the next loop are together the thirteen foreign keys
    // expected above. A new foreign key must be added to one of the two lists as well, or its
    // delete rule goes unchecked.
    for (const char* cascade : {"FK_DETALLE_FACTURAS", "FK_DETALLE_CC_FACTURAS_CC", "FK_DETCOMPRAS_COMPRAS",
                                "FK_DETOCOMPRAS_OCOMPRAS", "FK_MINIDET_MINIFAC", "FK_DET_TRANSFER_FACTRANSFER"})
        EXPECT_EQ(deleteRule[cascade], "CASCADE") << cascade;
    for (const char* restrict : {"FK_CLIENTES", "FK_FACTURAS_CLIENTES", "FK_FACTURAS_CC_CLIENTES",
                                 "FK_CHEQUES_PAGOS", "FK_MINIDET_ARTICULOS", "FK_DET_TRANSFER_ARTICULOS",
                                 "FK_OCOMPRAS_PROVEED"})
        EXPECT_EQ(deleteRule[restrict], "RESTRICT") << restrict;
}

// The comparison is one-sided on purpose of its second half: indexes that back keys are also in
// the result but not in the list, so extra names are allowed unless they start with RDB$.
TEST_F(SchemaObjects, NamedIndexesExistAndNoneIsNamedByTheServer)
{
    const std::set<QString> expected = {
        "BARCOD ARTICULOS(BARCODE)", "CFAB ARTICULOS(CODFAB)", "DESCRI ARTICULOS(ARTICULO)",
        "FECH ARTICULOS(FECHA)", "PROV ARTICULOS(NOMBREPRO)", "RUB ARTICULOS(RUBRO)",
        "RUBRO ARTICULOS(RUBRO)", "RUB1 RUBROS(RUBRO)", "SRUB1 SUBRUBROS(SUBRUBRO)", "MAR MARCAS(MARCA)",
        "GRUP GRUPOS(GRUPO)", "PAR PARTIDAS(DESCRIPCION)", "NOMBRE2 PROVEED(NOMBRE)", "NUMERO PROVEED(ID)",
        "NOMBRE1 CLIENTES(NOMBRE)", "IDX_CHEQUESNUM CHEQUES(CHEQUENRO) UNIQUE",
        "IDX_CHEQUESVTO CHEQUES(FECHAVENCE)",
        // in place of references that cannot be foreign keys
        "IDX_DETALLE_IDART DETALLE(IDART)", "IDX_DETALLE_CC_IDART DETALLE_CC(IDART)",
        "IDX_FACTURAS_IDCA FACTURAS(IDCA)", "IDX_FACTURAS_CC_IDCA FACTURAS_CC(IDCA)",
        "IDX_ARTICULOS_CODRUB ARTICULOS(CODRUB)",
        // the sales summaries
        "IDX_FACTURAS_FECHA FACTURAS(FECHA)", "IDX_DETALLE_FECHA DETALLE(FECHA)",
        "IDX_DETALLE_CODFAB_FECHA DETALLE(CODFAB,FECHA)",
    };
    std::set<QString> got;
    for (const QVariantList& r :
         rows("SELECT TRIM(I.RDB$INDEX_NAME), TRIM(I.RDB$RELATION_NAME), "
              "(SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM RDB$INDEX_SEGMENTS S "
              " WHERE S.RDB$INDEX_NAME = I.RDB$INDEX_NAME), COALESCE(I.RDB$UNIQUE_FLAG, 0) "
              "FROM RDB$INDICES I WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0")) {
        // The unique flag becomes a suffix, so an index that loses or gains uniqueness no longer
        // matches: IDX_CHEQUESNUM must read "IDX_CHEQUESNUM CHEQUES(CHEQUENRO) UNIQUE".
        got.insert(QStringLiteral("%1 %2(%3)%4")
                       .arg(r[0].toString(), r[1].toString(), r[2].toString(),
                            r[3].toInt() == 1 ? QStringLiteral(" UNIQUE") : QString()));
    }
    for (const QString& index : expected)
        EXPECT_TRUE(got.count(index)) << index.toStdString();
    // Firebird gives names starting with RDB$ to the indexes of constraints declared without a
    // name, so this catches a key that was left unnamed in the scripts.
    for (const QString& index : got)
        EXPECT_FALSE(index.startsWith(QStringLiteral("RDB$"))) << index.toStdString();
}

TEST_F(SchemaObjects, GeneratorsAndTriggersAreThereAndActive)
{
    // Each table here has a generator and a before-insert trigger whose names follow from its own,
    // so FACTURAS stands for GEN_FACTURAS_ID and "FACTURAS_BI FACTURAS 1".
    const std::vector<QString> keyed = {"ARTICULOS", "RUBROS", "SUBRUBROS", "SUBRUBROS2", "MARCAS", "REF",
                                        "EMPRESAS", "FACTURAS", "DETALLE", "FACTURAS_CC", "DETALLE_CC",
                                        "PAGOS_CC", "COMPRAS", "DETCOMPRAS", "OCOMPRAS", "DETOCOMPRAS",
                                        "PAGOSPRO", "MINIFAC", "MINIDET", "DETCOMPRAS_ANTERIOR"};
    // PUNTOS stays out of the keyed list because its generator ends in IDP, not ID.
    std::set<QString> generators{"GEN_PUNTOS_IDP"};
    // The trailing number is Firebird's trigger type: 1 before insert, 2 after insert, 3 before
    // update, 6 after delete. A trigger moved to another event therefore fails even under the same
    // name.
    std::set<QString> triggers{"PUNTOS_BI PUNTOS 1", "RUBROS_BU RUBROS 3", "DETCOMPRAS_AI DETCOMPRAS 2",
                               "DETCOMPRAS_AD DETCOMPRAS 6"};
    for (const QString& t : keyed) {
        generators.insert(QStringLiteral("GEN_%1_ID").arg(t));
        triggers.insert(QStringLiteral("%1_BI %1 1").arg(t)); // 1 = before insert
    }
    expectSameSet(names("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
                  generators);
    // Inactive triggers are filtered out, so one that exists but is switched off is reported as
    // missing.
    expectSameSet(names("SELECT TRIM(RDB$TRIGGER_NAME) || ' ' || TRIM(RDB$RELATION_NAME) || ' ' || RDB$TRIGGER_TYPE "
                    "FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$TRIGGER_INACTIVE = 0"),
              triggers);
}

// Order counts in all four lists, for columns as for parameters. The views are read with annotate
// off, so just names and types are compared there.
TEST_F(SchemaObjects, ViewsAndProceduresHaveTheirColumns)
{
    EXPECT_EQ(columnsOf("VPAGOS", false),
              (std::vector<QString>{"ID INTEGER", "NOMBREPRO VARCHAR(60)", "COMPRA_TOTAL DOUBLE PRECISION",
                                    "NROFAC VARCHAR(15)", "NROFAC1 VARCHAR(5)", "NROFAC2 VARCHAR(5)",
                                    "PAGOS_CONTADO DOUBLE PRECISION", "PAGOS_CHEQUES DOUBLE PRECISION",
                                    "TOTAL_CHEQUES DOUBLE PRECISION", "BANCO VARCHAR(30)",
                                    "CHEQUENRO VARCHAR(20)", "FECHAFAC DATE", "FECHA DATE",
                                    "PAGOS_SALDOS DOUBLE PRECISION", "TOTAL_PAGOS DOUBLE PRECISION",
                                    "FECHAVENCE DATE", "FECHAENTREGA DATE"}));
    EXPECT_EQ(columnsOf("VDETALLE", false),
              (std::vector<QString>{"ARTZIP VARCHAR(35)", "CANTIDAD DOUBLE PRECISION",
                                    "PRUN_REDONDEADO DOUBLE PRECISION", "DESCUEN DOUBLE PRECISION",
                                    "TOTAL DOUBLE PRECISION", "DESCUENTO DOUBLE PRECISION", "NRO VARCHAR(20)"}));
    EXPECT_EQ(parametersOf("PKARDEX"),
              (std::vector<QString>{"IN IDPROD VARCHAR(20)", "IN DEFECHA DATE", "IN AFECHA DATE",
                                    "OUT FECHA DATE", "OUT CONCEPTO VARCHAR(80)", "OUT UNIDADES INTEGER",
                                    "OUT PRECIO NUMERIC(18,2)", "OUT COSTO NUMERIC(18,2)"}));
    EXPECT_EQ(parametersOf("SP_IMPUESTOS"),
              (std::vector<QString>{"IN FECHA1 DATE", "IN FECHA2 DATE", "IN CAJA1 VARCHAR(10)",
                                    "OUT IVA_IB_02 NUMERIC(18,2)", "OUT IVA_IB_102 NUMERIC(18,2)",
                                    "OUT IVA_IB_212 NUMERIC(18,2)", "OUT IVA_IB_213 NUMERIC(18,2)",
                                    "OUT OTROS NUMERIC(18,2)", "OUT TOTAL NUMERIC(18,2)"}));
}

// The payment and customer checks compare whole id lists in ascending order, so an extra row fails
// just like a missing one. The customer text also requires the ShiftClosing id to sort before
// FinalConsumer.
TEST_F(SchemaObjects, FixedRowsAndTheFirstAdministratorExist)
{
    // Every payment means the programs write has its row, and nothing else.
    QStringList means;
    // Last is included, so the constants must form an unbroken range: a gap between First and Last
    // would demand a row for a number that has no meaning.
    for (int m = codes::payment::First; m <= codes::payment::Last; ++m)
        means << QString::number(m);
    EXPECT_EQ(scalar("SELECT LIST(ID, ',') FROM (SELECT ID FROM FORMADEPAGO ORDER BY ID)").toString(), means.join(','));

    // The customers written without a buyer exist, so FACTURAS.IDCLI stays valid.
    EXPECT_EQ(scalar("SELECT LIST(ID, ',') FROM (SELECT ID FROM CLIENTES ORDER BY ID)").toString(),
              QStringLiteral("%1,%2").arg(codes::customer::ShiftClosing).arg(codes::customer::FinalConsumer));
    EXPECT_EQ(scalar("SELECT NOMBRE FROM CLIENTES WHERE ID = :I", {{"I", codes::customer::FinalConsumer}}).toString(),
              codes::customer::FinalConsumerName);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM EMPRESAS").toInt(), 1);

    const auto admins = rows("SELECT ID, TIPO, CODIGO FROM CAJEROS");
    // Has to be an ASSERT, since the lines below index the first row and would read past the end
    // of an empty result.
    ASSERT_EQ(admins.size(), 1u);
    EXPECT_EQ(admins[0][0].toInt(), 1);
    EXPECT_EQ(admins[0][1].toString(), codes::role::Administrator);
    // The stored value must differ from the code given at creation and still verify against it.
    // The last check shows that letter case matters: "adm1n-prueba" is refused where
    // "Adm1n-prueba" is accepted.
    const QString stored = admins[0][2].toString();
    EXPECT_FALSE(CashierCode::isLegacy(stored));
    EXPECT_NE(stored, kAdminCode);
    EXPECT_TRUE(CashierCode::check(stored, kAdminCode));
    EXPECT_FALSE(CashierCode::check(stored, kAdminCode.toLower()));
}

// Tests both ends of the day and both sides of the change: 12 still belongs to the morning and 13
// is the first afternoon hour.
TEST(ValueCodes, ShiftIsMorningUpToTwelveOClock)
{
    EXPECT_STREQ(codes::shift::forHour(0), "MAÑANA");
    EXPECT_STREQ(codes::shift::forHour(12), "MAÑANA");
    EXPECT_STREQ(codes::shift::forHour(13), "TARDE");
    EXPECT_STREQ(codes::shift::forHour(23), "TARDE");
}

// Creation itself: refusals that leave the disk as it was, a broken script, the scripts folder setting.
class CreateDatabase : public ::testing::Test {
protected:
    // Leaves sqlDir unset, so creation uses the default scripts folder unless a test assigns
    // another one. The other values are valid, and a test spoils just the one it is about.
    schema::CreateOptions options(const QString& file)
    {
        schema::CreateOptions o;
        o.database = dir.filePath(file);
        o.password = QStringLiteral("masterkey");
        o.adminCode = QStringLiteral("1234");
        return o;
    }
    // A copy of the scripts with one more file.
    QString scriptsWith(const QString& name, const QByteArray& text)
    {
        // Works on a copy so that the added file never lands in the real scripts folder. The name
        // given to that file decides its place in the run order.
        const QString sqlDir = dir.filePath(QStringLiteral("sql"));
        QDir().mkpath(sqlDir);
        for (const QString& f : schema::sqlFiles(schema::sqlDirectory()))
            QFile::copy(f, sqlDir + u'/' + QFileInfo(f).fileName());
        // The file is closed when this object goes out of scope at the return, so the text is on
        // disk before the caller starts the creation.
        QFile extra(sqlDir + u'/' + name);
        extra.open(QIODevice::WriteOnly);
        extra.write(text);
        return sqlDir;
    }
    QTemporaryDir dir;
};

TEST_F(CreateDatabase, RefusesAnEmptyCodeAndAnExistingFileWithoutTouchingTheDisk)
{
    schema::CreateOptions noCode = options("a.fdb");
    noCode.adminCode.clear();
    EXPECT_THROW(schema::createDatabase(noCode), db::DbError);
    EXPECT_FALSE(QFileInfo::exists(noCode.database));

    // Any file will do here, since what counts is that the path is taken. It is closed before the
    // attempt so that its content is written out, and read again afterwards to show that it was
    // not replaced.
    QFile existing(dir.filePath("b.fdb"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    EXPECT_THROW(schema::createDatabase(options("b.fdb")), db::DbError);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "keep me");
}

TEST_F(CreateDatabase, FailedScriptNamesFileAndLineAndRemovesTheFile)
{
    schema::CreateOptions o = options("c.fdb");
    o.sqlDir = scriptsWith("095_broken.sql", "-- one\nCREATE TABLE OK1 (X INTEGER);\n\nCREATE TABLE BAD (X NOTATYPE);\n");
    try {
        schema::createDatabase(o);
        // Reached just when no exception came; it records a failure without throwing, so the
        // handler below does not run.
        ADD_FAILURE() << "created";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().startsWith("095_broken.sql, línea 4:")) << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(o.database));
}

TEST_F(CreateDatabase, ScriptsFolderComesFromTheEnvironmentAndFilesRunInNameOrder)
{
    // 095 uses a table that only 094 creates: name order, not directory order.
    const QString sqlDir = scriptsWith("095_use.sql", "INSERT INTO EXTRA (X) VALUES (7);\nCOMMIT;\n");
    QFile first(sqlDir + "/094_make.sql");
    ASSERT_TRUE(first.open(QIODevice::WriteOnly));
    first.write("CREATE TABLE EXTRA (X INTEGER);\n");
    first.close();

    // The variable belongs to the whole process, so it is removed right after the creation to keep
    // it from reaching other tests.
    qputenv("TARVENHOLM_SQL_DIR", sqlDir.toLocal8Bit());
    EXPECT_EQ(schema::sqlDirectory(), sqlDir);
    auto conn = schema::createDatabase(options("d.fdb"));
    qunsetenv("TARVENHOLM_SQL_DIR");
    SqlRunner sql(conn.get());
    EXPECT_EQ(sql.scalar("SELECT X FROM EXTRA").toInt(), 7);
    // With the variable gone the default folder is back, which shows that the setting is read on
    // each call and not remembered.
    EXPECT_NE(schema::sqlDirectory(), sqlDir);
}
