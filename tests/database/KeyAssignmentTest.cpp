// Keys the database assigns, and the names carried by violated constraints.

#include "SchemaFixture.h"

namespace {

// One entry for each table tested for generated keys. The table and key names also make up the
// generator's name: ARTICULOS and ID give GEN_ARTICULOS_ID.
struct KeyedTable {
    const char* table;
    const char* key;
    const char* columns; // other columns an insert must fill, with a leading comma
    const char* values;  // their values; :N is a number distinct for each insert
};

// Parent rows use negative keys: kept as typed, and they never move a generator.
const std::vector<KeyedTable> kKeyedTables = {
    {"ARTICULOS", "ID", "", ""},
    {"RUBROS", "ID", ", NRO", ", :N"},
    {"SUBRUBROS", "ID", "", ""},
    {"SUBRUBROS2", "ID", ", IDRUB", ", 1"},
    {"MARCAS", "ID", "", ""},
    {"REF", "ID", ", IDART, REFPROID, COSTO", ", 1, 1, 2.5"},
    {"EMPRESAS", "ID", "", ""},
    {"PUNTOS", "IDP", "", ""},
    {"FACTURAS", "ID", ", IDCLI, IDCA", ", 1, 1"},
    {"DETALLE", "ID", ", IDFAC", ", -1"},
    {"FACTURAS_CC", "ID", ", IDCLI, IDCA", ", 1, 1"},
    {"DETALLE_CC", "ID", ", IDFAC", ", -1"},
    {"PAGOS_CC", "ID", ", IDFAC_CC", ", 1"},
    {"COMPRAS", "ID", ", IDPROV", ", 1"},
    {"DETCOMPRAS", "ID", ", IDCOMPRAS, IDART", ", -1, -1"},
    {"OCOMPRAS", "ID", ", IDPROV", ", 1"},
    {"DETOCOMPRAS", "ID", ", IDOCOMPRAS, IDART", ", -1, 1"},
    {"PAGOSPRO", "ID", ", IDPROV", ", 1"},
    {"MINIFAC", "ID", "", ""},
    {"MINIDET", "ID", ", IDMINIFAC, IDART", ", -1, -1"},
};

} // namespace

// Adds parent rows that the inserts of kKeyedTables point at, and builds those inserts from a
// table's entry.
class KeyAssignment : public SchemaFixture {
protected:
    void SetUp() override
    {
        // Has to come first: the rows below point at customer 1 and IDCA 1, which this method does
        // not insert.
        SchemaFixture::SetUp();
        run("INSERT INTO PROVEED (ID, NOMBRE) VALUES (1, 'PROVEEDOR')");
        run("INSERT INTO ARTICULOS (ID) VALUES (-1)");
        run("INSERT INTO FACTURAS (ID, IDCLI, IDCA) VALUES (-1, 1, 1)");
        run("INSERT INTO FACTURAS_CC (ID, IDCLI, IDCA) VALUES (-1, 1, 1)");
        run("INSERT INTO COMPRAS (ID, IDPROV) VALUES (-1, 1)");
        run("INSERT INTO OCOMPRAS (ID, IDPROV) VALUES (-1, 1)");
        run("INSERT INTO MINIFAC (ID) VALUES (-1)");
    }

    // Inserts a row with the given key (a null QVariant leaves it NULL) and returns the key it got.
    int insert(const KeyedTable& t, const QVariant& key)
    {
        // For DETALLE this gives INSERT INTO DETALLE (ID, IDFAC) VALUES (:K, -1) RETURNING ID.
        // RETURNING brings back the key as stored, which may differ from the one sent.
        const QString sql = QStringLiteral("INSERT INTO %1 (%2%3) VALUES (:K%4) RETURNING %2")
                                .arg(QLatin1String(t.table), QLatin1String(t.key), QLatin1String(t.columns),
                                     QLatin1String(t.values));
        QVariantMap params{{"K", key}};
        // Binds :N only where the entry uses it, as RUBROS does for NRO.
        if (QByteArray(t.values).contains(":N"))
            params["N"] = ++distinct_;
        return scalar(sql, params).toInt();
    }
    int count(const KeyedTable& t, int key)
    {
        // The first arg call fills %1 and %2 with text, and the second puts the number in %3.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3")
                          .arg(QLatin1String(t.table), QLatin1String(t.key))
                          .arg(key))
            .toInt();
    }

    // Grows with each insert that needs it. Each test has its own fixture object, so it starts at
    // 0 again.
    int distinct_ = 0;
};

// The steps for a table build on each other: the keys stored early are the ones a generator set
// back must later skip.
TEST_F(KeyAssignment, ZeroOrNullTakeTheGeneratorTypedKeysAreKeptAndNeverHandedOutAgain)
{
    for (const KeyedTable& t : kKeyedTables) {
        SCOPED_TRACE(t.table);
        // An empty table gives 0; one holding only its parent row gives -1, which a generated key
        // exceeds just as well.
        const int before = scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2")
                                      .arg(QLatin1String(t.key), QLatin1String(t.table)))
                               .toInt();
        const int fromZero = insert(t, 0);
        const int fromNull = insert(t, QVariant());
        EXPECT_GT(fromZero, before);
        EXPECT_GT(fromNull, fromZero);

        EXPECT_EQ(insert(t, 57), 57);
        // The typed 57 has to push the generator on, or it would reach 57 later and collide.
        EXPECT_GE(insert(t, 0), 58);
        EXPECT_EQ(insert(t, 30), 30); // a free key below the generator is kept too

        // A generator set back (for instance after rows were loaded by hand) still skips existing keys.
        run(QStringLiteral("ALTER SEQUENCE GEN_%1_%2 RESTART WITH 0").arg(QLatin1String(t.table), QLatin1String(t.key)));
        // Keys such as fromZero and fromNull lie ahead of the generator again. A repeated one
        // would count 2 or make the insert fail.
        for (int i = 0; i < 4; ++i) {
            const int k = insert(t, 0);
            EXPECT_EQ(count(t, k), 1) << "key " << k << " handed out twice";
        }
    }
}

TEST_F(KeyAssignment, ArticleAfterQuickLoadKeyGetsAKeyAboveIt)
{
    // From 100 the generator alone would next give a number below 120, so the last insert shows
    // whether the typed 120 moved it.
    run("ALTER SEQUENCE GEN_ARTICULOS_ID RESTART WITH 100");
    run("INSERT INTO ARTICULOS (ID, ARTICULO) VALUES (120, 'CARGA RAPIDA')");
    EXPECT_GT(scalar("INSERT INTO ARTICULOS (ID, ARTICULO) VALUES (0, 'FICHA') RETURNING ID").toInt(), 120);
}

TEST_F(KeyAssignment, CategoryKeepsItsNumberWhenAnEditPostsZero)
{
    const int id = scalar("INSERT INTO RUBROS (ID, NRO, RUBRO) VALUES (0, 10, 'BEBIDAS') RETURNING ID").toInt();
    const int other = scalar("INSERT INTO RUBROS (ID, NRO, RUBRO) VALUES (0, 11, 'LACTEOS') RETURNING ID").toInt();
    EXPECT_GT(id, 0);
    EXPECT_NE(id, other);
    // An update to 0 or NULL must not draw a new key: the row, found by its NRO, keeps the one it
    // had. A real number, such as 42 below, does replace it.
    run("UPDATE RUBROS SET ID = 0, RUBRO = 'BEBIDAS SIN ALCOHOL' WHERE NRO = 10");
    EXPECT_EQ(scalar("SELECT ID FROM RUBROS WHERE NRO = 10").toInt(), id);
    run("UPDATE RUBROS SET ID = NULL WHERE NRO = 10");
    EXPECT_EQ(scalar("SELECT ID FROM RUBROS WHERE NRO = 10").toInt(), id);
    run("UPDATE RUBROS SET ID = 42 WHERE NRO = 10");
    EXPECT_EQ(scalar("SELECT ID FROM RUBROS WHERE NRO = 10").toInt(), 42);
}

TEST_F(KeyAssignment, TypedKeyTablesKeepZero)
{
    // The shift-closing customer is 0; typed tables have no generator that could replace it.
    run("INSERT INTO GRUPOS (ID, GRUPO) VALUES (0, 'VARIOS')");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM GRUPOS WHERE ID = 0").toInt(), 1);
    // This test does not insert customer 0; it comes with the set-up and still has its 0.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CLIENTES WHERE ID = 0").toInt(), 1);
}

TEST_F(SchemaFixture, ViolatedConstraintErrorNamesTheConstraint)
{
    // These rows give the cases something to collide with. Customer 2 holds zone 1 and cheque 2
    // holds payment 1, so neither parent can be deleted.
    run("INSERT INTO ZONA (ID, ZONA) VALUES (1, 'CENTRO')");
    run("INSERT INTO CLIENTES (ID, NOMBRE, IDZONA) VALUES (2, 'PEREZ', 1)");
    // Serves two cases: its number under a new ID breaks IDX_CHEQUESNUM, and its ID under a new
    // number breaks PK_CHEQUES.
    run("INSERT INTO CHEQUES (ID, CHEQUENRO) VALUES (1, '0001')");
    run("INSERT INTO PARTIDAS (IDPAR) VALUES (1)");
    run("INSERT INTO PAGOSPRO (ID, IDPROV) VALUES (1, 1)");
    run("INSERT INTO CHEQUES (ID, CHEQUENRO, IDPAGOCOMPRA) VALUES (2, '0002', 1)");
    const struct {
        const char* sql;
        const char* constraint;
    } cases[] = {
        {"INSERT INTO CAJEROS (ID, NOMBRE) VALUES (1, 'OTRO')", "PK_CAJEROS"},
        {"INSERT INTO FORMADEPAGO (ID, NOMBRE) VALUES (0, 'OTRO')", "PK_FORMADEPAGO"},
        {"INSERT INTO ZONA (ID) VALUES (1)", "PK_ZONA"},
        {"INSERT INTO PARTIDAS (IDPAR) VALUES (1)", "IDX_PARTIDAS"},
        {"INSERT INTO CHEQUES (ID, CHEQUENRO) VALUES (3, '0001')", "IDX_CHEQUESNUM"},
        {"INSERT INTO CHEQUES (ID, CHEQUENRO) VALUES (1, '0003')", "PK_CHEQUES"},
        {"INSERT INTO CLIENTES (ID, IDZONA) VALUES (3, 9)", "FK_CLIENTES"},
        {"DELETE FROM ZONA WHERE ID = 1", "FK_CLIENTES"},
        {"INSERT INTO FACTURAS (ID, IDCLI, IDCA) VALUES (0, 999, 1)", "FK_FACTURAS_CLIENTES"},
        {"INSERT INTO DETALLE (ID, IDFAC) VALUES (0, 999)", "FK_DETALLE_FACTURAS"},
        {"DELETE FROM PAGOSPRO WHERE ID = 1", "FK_CHEQUES_PAGOS"},
        {"INSERT INTO MINIDET (ID, IDMINIFAC, IDART) VALUES (0, 999, 1)", "FK_MINIDET_MINIFAC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            run(QString::fromLatin1(c.sql));
            // Not fatal, so the other cases still run when one statement is accepted.
            ADD_FAILURE() << "accepted";
        } catch (const db::DbError& e) {
            // A refused delete names the constraint of the child table: deleting zone 1 gives
            // FK_CLIENTES.
            EXPECT_EQ(e.constraintName(), c.constraint) << e.message().toStdString();
        }
    }
    // Nothing of the refused statements was stored.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CHEQUES").toInt(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZONA").toInt(), 1);
}

TEST_F(SchemaFixture, EmptyNotNullColumnIsRefusedNamingTheColumn)
{
    try {
        run("INSERT INTO FACTURAS (ID, IDCA) VALUES (0, 1)");
        ADD_FAILURE() << "accepted";
    } catch (const db::DbError& e) {
        // The insert leaves out IDCLI. The reported name has to contain that column, and the rest
        // of its text is left open.
        EXPECT_TRUE(e.constraintName().contains("IDCLI")) << e.constraintName().toStdString();
    }
}

TEST_F(SchemaFixture, BottleVoucherLinesAndUnknownCategoriesNeedNoArticleRow)
{
    // IDART 0 on voucher lines and a CODRUB without a category row are stored as they are.
    run("INSERT INTO FACTURAS (ID, IDCLI, IDCA) VALUES (1, 1, 1)");
    run("INSERT INTO DETALLE (ID, IDFAC, IDART, CODFAB, CANTIDAD, DESCUEN) VALUES (0, 1, 0, '100', 3, 0)");
    run("INSERT INTO FACTURAS_CC (ID, IDCLI, IDCA) VALUES (1, 1, 1)");
    run("INSERT INTO DETALLE_CC (ID, IDFAC, IDART) VALUES (0, 1, 0)");
    // Key 0 is replaced by a generated one here, so this adds no article 0 for the lines above to
    // point at.
    run("INSERT INTO ARTICULOS (ID, CODRUB) VALUES (0, 777)");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DETALLE WHERE IDART = 0").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ARTICULOS WHERE CODRUB = 777").toInt(), 1);
}
