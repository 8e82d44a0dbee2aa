// Lookups against the real schema: codes and barcodes by equality, typed text bound as a parameter.
#include "SaleFixture.h"

using namespace sale;

using ArticleLookupTest = SaleFixture;

// Fills the article table with four rows that each stress a different lookup, then queries them by
// code, barcode, id and image through one ArticleLookup on the fixture's transaction. A lookup
// that finds nothing gives an empty optional, and so does a price or rate that is null in the
// table, so the two cases stay apart.
TEST_F(ArticleLookupTest, ByCodeBarcodeIdAndTheBottleVoucherPrice)
{
    addArticle(1, QStringLiteral("YER01"), QStringLiteral("7790001000011"), QStringLiteral("Yerba"), 950.5, 21.0,
        {{QStringLiteral("PRUN2"), 900.0}, {QStringLiteral("CANT_MIN_OFERTA"), 3}, {QStringLiteral("DESCUENTO"), 10.0},
            {QStringLiteral("IMPINT"), 8.75}, {QStringLiteral("PESABLE"), 0}, {QStringLiteral("OFERTA"), 1},
            {QStringLiteral("COSTO"), 100.0}});
    addArticle(2, QStringLiteral("ABCDEFGHIJKLMNOPQRST"), QString(), QStringLiteral("Código de veinte"), QVariant(), QVariant());
    addArticle(3, QStringLiteral("O'Hara"), QString(), QStringLiteral("Ñandú"), 1.0);
    // The length is given because the bytes contain a zero, at which a plain C string would end
    // and lose the rest of the image.
    addArticle(4, QStringLiteral("ENVASE"), QString(), QStringLiteral("Envase"), 2.5, 21.0,
        {{QStringLiteral("IMAGEN"), QByteArray("\x89PNG\0foto", 9)}});

    ArticleLookup lookup(*tr);
    const auto byCode = lookup.byCode(QStringLiteral("YER01"));
    ASSERT_TRUE(byCode);
    EXPECT_EQ(byCode->id, 1);
    EXPECT_EQ(byCode->prun[0], 950.5);
    EXPECT_EQ(byCode->prun[1], 900.0);
    EXPECT_FALSE(byCode->prun[2].has_value());
    // Cost 100 plus 21 percent VAT.
    EXPECT_DOUBLE_EQ(byCode->costoIva, 121.0); // computed by the database
    EXPECT_DOUBLE_EQ(byCode->impint, 8.75);
    EXPECT_EQ(byCode->oferta, 1);
    EXPECT_DOUBLE_EQ(byCode->cantMinOferta, 3);
    EXPECT_DOUBLE_EQ(byCode->descuento, 10);

    EXPECT_EQ(lookup.byCode(QStringLiteral("7790001000011"))->id, 1);
    EXPECT_EQ(lookup.byCode(QStringLiteral("ABCDEFGHIJKLMNOPQRST"))->id, 2); // longer than a barcode
    const auto twenty = lookup.byCode(QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_FALSE(twenty->prun[0].has_value());
    EXPECT_FALSE(twenty->piva.has_value());
    // One character longer than the stored code, so it must not match by being cut to length.
    EXPECT_FALSE(lookup.byCode(QStringLiteral("ABCDEFGHIJKLMNOPQRSTU")).has_value());
    EXPECT_EQ(lookup.byCode(QStringLiteral("O'Hara"))->articulo, QStringLiteral("Ñandú"));
    // Typed wildcards are plain characters.
    EXPECT_FALSE(lookup.byCode(QStringLiteral("YER%")).has_value());
    EXPECT_FALSE(lookup.byCodfab(QStringLiteral("%")).has_value());
    // As a LIKE pattern this would match YER01.
    EXPECT_FALSE(lookup.byCodfab(QStringLiteral("YER_1")).has_value());
    // Articles 2 to 4 have no barcode, and an empty code must not find them.
    EXPECT_FALSE(lookup.byCode(QString()).has_value());
    EXPECT_EQ(lookup.byId(3)->codfab, QStringLiteral("O'Hara"));
    EXPECT_FALSE(lookup.byId(99).has_value());
    // Read from the article whose code is ENVASE.
    EXPECT_EQ(lookup.bottlePrice(), 2.5);
    EXPECT_EQ(lookup.image(4), QByteArray("\x89PNG\0foto", 9));
    EXPECT_TRUE(lookup.image(1).isEmpty());
}
