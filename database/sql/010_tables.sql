/*
  Tarvenholm shared database: tables.

  The files of this folder are applied in name order to a new, empty dialect-3 database that has no
  default character set (texts are stored as the Windows-1252 bytes the programs send). By hand:

    CREATE DATABASE 'host:/path/fac.fdb' USER 'SYSDBA' PASSWORD '...' PAGE_SIZE 8192;
    then isql-fb -q -user SYSDBA -password ... host:/path/fac.fdb -i 010_tables.sql, 020_keys.sql, ...

  Column order is the order the programs expect (PUNTOS and COMBOS are inserted by position).
  Computed columns treat a NULL term as 0, as the programs read NULL numbers as 0.
*/

SET SQL DIALECT 3;

/* Master files */

CREATE TABLE ARTICULOS (
  ID                  INTEGER NOT NULL,
  ARTICULO            VARCHAR(100),
  ARTZIP              VARCHAR(60),
  BARCODE             VARCHAR(15),
  ESTANTE             VARCHAR(15),
  CODFAB              VARCHAR(20),
  NOMBREPRO           VARCHAR(60),
  GRUPO               VARCHAR(15),
  MARCA               VARCHAR(30),
  RUBRO               VARCHAR(60),
  SUBRUBRO            VARCHAR(60),
  NOMBREPAR           VARCHAR(60),
  MONEDA              VARCHAR(15),
  PESO                DOUBLE PRECISION,
  COSTO               DOUBLE PRECISION,
  PRUN                DOUBLE PRECISION,
  PRUN2               DOUBLE PRECISION,
  PRUN3               DOUBLE PRECISION,
  CANT_MIN            DOUBLE PRECISION,
  CANT_INI            DOUBLE PRECISION,
  CANTC               DOUBLE PRECISION,
  CANTV               DOUBLE PRECISION,
  CODRUB              INTEGER,
  CODPROV             INTEGER,
  PIVA                DOUBLE PRECISION,
  STOCK_ACTUAL        DOUBLE PRECISION,
  FECHA               DATE,
  SUBRUBRO2           VARCHAR(60),
  SUBRUBRO3           VARCHAR(60),
  IMAGEN              BLOB SUB_TYPE 0,
  MODELO              VARCHAR(60),
  PEDIR               VARCHAR(1),
  MARGEN              DOUBLE PRECISION,
  CANT_V_PEDIDO       INTEGER,
  FECHA_U_PED         DATE,
  IMPINT              NUMERIC(4,2),
  COMISION            NUMERIC(4,2),
  VERIFICADO          VARCHAR(2),
  PESABLE             INTEGER,
  ENDEPOSITO          SMALLINT,
  HORA_CAMBIO         TIME,
  ESCOMBO             SMALLINT,
  COSTO_ANT           DOUBLE PRECISION,
  OFERTA              SMALLINT,
  DIAS_OFERTA         SMALLINT,
  IMPRIME_ETIQUETA    SMALLINT,
  CANT_MIN_OFERTA     SMALLINT,
  DESCUENTO           NUMERIC(18,2),
  MARGEN2             DOUBLE PRECISION,
  MARGEN3             DOUBLE PRECISION,
  IMPINT_PORC         NUMERIC(4,2),
  IMPINT_FIJO         NUMERIC(4,2),
  DESCUENTO2          NUMERIC(18,2),
  PRECIO_IVA          DOUBLE PRECISION,
  DESCUENTO3          NUMERIC(18,2),
  COSTO_IVA           DOUBLE PRECISION COMPUTED BY (COALESCE(COSTO, 0) + COALESCE(COSTO, 0) * COALESCE(PIVA, 0) / 100),
  STOCK               DOUBLE PRECISION COMPUTED BY (COALESCE(CANT_INI, 0) + COALESCE(CANTC, 0) - COALESCE(CANTV, 0)),
  OFERTA2             NUMERIC(18,2),
  OFERTA3             NUMERIC(18,2),
  CANT_MIN_OFERTA_2   SMALLINT,
  CANT_MIN_OFERTA_3   SMALLINT
);

CREATE TABLE RUBROS (
  ID                  INTEGER NOT NULL,
  NRO                 INTEGER NOT NULL,
  RUBRO               VARCHAR(60),
  IMG                 BLOB SUB_TYPE 0,
  IMPRIME_DETALLE     SMALLINT
);

CREATE TABLE SUBRUBROS (
  ID                  INTEGER NOT NULL,
  NRO                 INTEGER,
  SUBRUBRO            VARCHAR(60),
  IDRUB               INTEGER
);

CREATE TABLE SUBRUBROS2 (
  ID                  INTEGER NOT NULL,
  NRO                 INTEGER,
  SUBRUBRO2           VARCHAR(60),
  IDRUB               INTEGER NOT NULL
);

CREATE TABLE MARCAS (
  ID                  INTEGER NOT NULL,
  NRO                 INTEGER,
  MARCA               VARCHAR(60)
);

CREATE TABLE GRUPOS (
  ID                  INTEGER NOT NULL,
  NRO                 INTEGER,
  GRUPO               VARCHAR(60)
);

CREATE TABLE COMBOS (
  ID                  INTEGER NOT NULL,
  CODBAR              VARCHAR(20),
  IDA                 INTEGER,
  PRODUCTO            VARCHAR(60),
  ID_HIJO             INTEGER,
  CANTIDAD            DOUBLE PRECISION
);

CREATE TABLE PARTIDAS (
  IDPAR               INTEGER NOT NULL,
  DESCRIPCION         VARCHAR(60),
  FECHA               DATE,
  CANTIDAD            DOUBLE PRECISION,
  ES_OFERTA           SMALLINT,
  ART_VTO             DATE,
  IDART               INTEGER,
  DIAS_ENTRA_OFERTA   SMALLINT,
  DIAS_DURA_OFERTA    SMALLINT
);

CREATE TABLE PROVEED (
  ID                  INTEGER NOT NULL,
  NOMBRE              VARCHAR(60),
  TIPODOC             VARCHAR(20),
  DOCUMEN             VARCHAR(20),
  DOM                 VARCHAR(250),
  TEL                 VARCHAR(20),
  CPLOC               VARCHAR(30),
  PROVINCIA           VARCHAR(20),
  RESPIVA             VARCHAR(30),
  DESCUENTO           DOUBLE PRECISION,
  OBS                 VARCHAR(302),
  EMAIL               VARCHAR(120)
);

CREATE TABLE REF (
  ID                  INTEGER,
  IDART               INTEGER NOT NULL,
  REFPROID            INTEGER NOT NULL,
  COSTO               DOUBLE PRECISION NOT NULL,
  CODFAB              VARCHAR(20),
  FECHA               DATE,
  NOMBRE              VARCHAR(60)
);

CREATE TABLE CLIENTES (
  ID                  INTEGER NOT NULL,
  NOMBRE              VARCHAR(60),
  TIPODOC             VARCHAR(20),
  DOCUMEN             VARCHAR(20),
  DOM                 VARCHAR(40),
  TEL                 VARCHAR(20),
  CPLOC               VARCHAR(30),
  PROVINCIA           VARCHAR(20),
  RESPIVA             VARCHAR(30),
  OBS                 VARCHAR(302),
  DESCUENTO           DOUBLE PRECISION,
  LISTA               INTEGER,
  CREDITO_MAX         DOUBLE PRECISION,
  ACTUAL              DOUBLE PRECISION,
  DISPONIBLE          DOUBLE PRECISION COMPUTED BY (COALESCE(CREDITO_MAX, 0) - COALESCE(ACTUAL, 0)),
  IDZONA              INTEGER
);

CREATE TABLE ZONA (
  ID                  INTEGER NOT NULL,
  ZONA                VARCHAR(25),
  RECARGO             SMALLINT,
  USAR_LISTA          INTEGER,
  IDVEN               SMALLINT
);

/* CODIGO holds the protected (hashed) code; values of 15 characters or fewer are plain codes of
   earlier versions. */
CREATE TABLE CAJEROS (
  ID                  INTEGER NOT NULL,
  NOMBRE              VARCHAR(20),
  TIPO                VARCHAR(20) DEFAULT 'ADMINISTRADOR',
  CODIGO              VARCHAR(100)
);

CREATE TABLE EMPRESAS (
  ID                  INTEGER NOT NULL,
  NOMBRE              VARCHAR(40),
  DOMICILIO           VARCHAR(40),
  CIUDAD              VARCHAR(20),
  CODPOSTAL           VARCHAR(10),
  TELEFONOS           VARCHAR(20),
  CUIT                VARCHAR(20),
  INGBRUT             VARCHAR(20),
  GANANCIAS           VARCHAR(20),
  INIEJERCICIO        DATE,
  FINEJERCICIO        DATE,
  OBS                 VARCHAR(40),
  PIE_TICKET_1        VARCHAR(35),
  PIE_TICKET_2        VARCHAR(35)
);

CREATE TABLE FORMADEPAGO (
  ID                  INTEGER NOT NULL,
  NOMBRE              VARCHAR(60),
  RECARGO             INTEGER,
  IMAGEN              BLOB SUB_TYPE 0,
  POR_RECARGO         NUMERIC(9,2)
);

CREATE TABLE PREMIOS_KALVO (
  IDP                 INTEGER NOT NULL,
  PUNTOS              INTEGER,
  PREMIO              VARCHAR(50),
  IMAGEN              BLOB SUB_TYPE 0
);

CREATE TABLE PUNTOS (
  IDP                 INTEGER NOT NULL,
  IDCLI               INTEGER,
  PUNTOS_POR_COMPRA   SMALLINT,
  VALOR_PUNTO         NUMERIC(9,2),
  ENVASES             SMALLINT
);

/* Movements */

CREATE TABLE FACTURAS (
  ID                  INTEGER NOT NULL,
  IDCLI               INTEGER NOT NULL,
  IDCA                INTEGER NOT NULL,
  FECHA               DATE,
  NCUOTAS             SMALLINT,
  TOTAL               DOUBLE PRECISION,
  NETO                DOUBLE PRECISION,
  IVA                 DOUBLE PRECISION,
  FPAGO               VARCHAR(60),
  NCUPON              VARCHAR(60),
  TARJETA             VARCHAR(60),
  NTALON              VARCHAR(10),
  PENDIENTE           SMALLINT,
  VENDEDOR            VARCHAR(15),
  DESCUENTO           DOUBLE PRECISION,
  RECARGO             DOUBLE PRECISION,
  LISTA               INTEGER,
  TURNO               VARCHAR(6),
  ZONACLI             INTEGER,
  COMPRADOR           VARCHAR(60),
  CUIT                VARCHAR(15),
  MEDIO               SMALLINT,
  NRO                 VARCHAR(30),
  HORA_TURNO          TIME
);

/* GANANCIA may only use columns defined before it, so it works from PRUN_REDONDEADO (the unit price
   charged) rather than SUBTOTAL: net price without VAT less cost, times quantity. */
CREATE TABLE DETALLE (
  ID                  INTEGER NOT NULL,
  IDFAC               INTEGER NOT NULL,
  IDART               DOUBLE PRECISION,
  CANTIDAD            DOUBLE PRECISION,
  PRUN                DOUBLE PRECISION,
  DESCUEN             DOUBLE PRECISION,
  RECARGO             DOUBLE PRECISION,
  IVA                 DOUBLE PRECISION,
  INTERNO             DOUBLE PRECISION,
  FECHA               DATE,
  CODFAB              VARCHAR(20),
  NOMBREPRO           VARCHAR(60),
  PEDIR               VARCHAR(1),
  PRUN_REDONDEADO     DOUBLE PRECISION,
  PIVA                DOUBLE PRECISION,
  ARTZIP              VARCHAR(60),
  COMISION            NUMERIC(4,2) DEFAULT 0,
  COSTO               DOUBLE PRECISION,
  ENTREGADO           INTEGER,
  OPERADOR            VARCHAR(30),
  FECHA_H_ENT         TIMESTAMP,
  VALOR_IB            SMALLINT,
  CAJA_NUM            SMALLINT,
  GANANCIA            DOUBLE PRECISION COMPUTED BY (
                        (COALESCE(PRUN_REDONDEADO, 0) / (1 + COALESCE(PIVA, 0) / 100) - COALESCE(COSTO, 0))
                        * COALESCE(CANTIDAD, 0)),
  SUBTOTAL            DOUBLE PRECISION,
  DESCUENTOS          NUMERIC(9,2)
);

CREATE TABLE FACTURAS_CC (
  ID                  INTEGER NOT NULL,
  IDCLI               INTEGER NOT NULL,
  IDCA                INTEGER NOT NULL,
  NRO                 DOUBLE PRECISION,
  CLIENTE             VARCHAR(60),
  FECHA               DATE,
  NCUPON              VARCHAR(60),
  CUIT                VARCHAR(40),
  NCUOTAS             SMALLINT,
  TOTAL               DOUBLE PRECISION,
  NETO                DOUBLE PRECISION,
  IVA                 DOUBLE PRECISION,
  NTALON              VARCHAR(10),
  PENDIENTE           SMALLINT,
  VENDEDOR            VARCHAR(15),
  DESCUENTO           DOUBLE PRECISION,
  RECARGO             DOUBLE PRECISION,
  LISTA               INTEGER
);

CREATE TABLE DETALLE_CC (
  ID                  INTEGER NOT NULL,
  IDFAC               INTEGER NOT NULL,
  IDART               DOUBLE PRECISION,
  CANTIDAD            DOUBLE PRECISION,
  PRUN                DOUBLE PRECISION,
  DESCUEN             DOUBLE PRECISION,
  RECARGO             DOUBLE PRECISION,
  IVA                 DOUBLE PRECISION,
  INTERNO             DOUBLE PRECISION,
  CODFAB              VARCHAR(20),
  FECHA               DATE,
  NOMBREPRO           VARCHAR(60),
  PEDIR               VARCHAR(1),
  PRUN_REDONDEADO     DOUBLE PRECISION,
  ARTZIP              VARCHAR(150),
  SUBTOTAL            DOUBLE PRECISION COMPUTED BY (COALESCE(CANTIDAD, 0) * COALESCE(PRUN, 0))
);

CREATE TABLE PAGOS_CC (
  ID                  INTEGER NOT NULL,
  IDFAC_CC            INTEGER NOT NULL,
  PAGO                DOUBLE PRECISION,
  DETALLE             VARCHAR(40) DEFAULT 'PAGO A CUENTA',
  FECHA               DATE,
  NUM_DOC_APAGAR      VARCHAR(15),
  COD_CLIENTE         INTEGER
);

CREATE TABLE FONDO (
  FECHA               DATE,
  DESCRIPCION         VARCHAR(20),
  IMPORTE             NUMERIC(9,2),
  CAJA                SMALLINT,
  HORA                TIME
);

CREATE TABLE COMPRAS (
  ID                  INTEGER NOT NULL,
  IDPROV              INTEGER NOT NULL,
  CONDICION           VARCHAR(30),
  TIPOFAC             VARCHAR(1),
  NROFAC              VARCHAR(15),
  NROREMITO           VARCHAR(15),
  FECHAFAC            DATE,
  PARTIDANRO          INTEGER,
  NOMBREPRO           VARCHAR(60),
  TOTAL               DOUBLE PRECISION,
  VENDEDOR            SMALLINT,
  NROFAC1             VARCHAR(5),
  NROFAC2             VARCHAR(5),
  ESTADO              VARCHAR(20)
);

CREATE TABLE DETCOMPRAS (
  ID                  INTEGER NOT NULL,
  IDCOMPRAS           INTEGER NOT NULL,
  IDART               INTEGER NOT NULL,
  CANTIDAD            DOUBLE PRECISION,
  COSTO               DOUBLE PRECISION,
  DESCUEN             DOUBLE PRECISION,
  INTERNO             DOUBLE PRECISION,
  FECHA               DATE,
  PRUN                DOUBLE PRECISION,
  SUBTOTAL            DOUBLE PRECISION COMPUTED BY (COALESCE(CANTIDAD, 0) * COALESCE(PRUN, 0)),
  NOMBREPRO           VARCHAR(60),
  CODFAB              VARCHAR(20),
  ARTICULO            VARCHAR(60),
  MARGEN              DOUBLE PRECISION,
  IVA                 DOUBLE PRECISION,
  LISTA2              DOUBLE PRECISION,
  LISTA3              DOUBLE PRECISION
);

CREATE TABLE OCOMPRAS (
  ID                  INTEGER NOT NULL,
  IDPROV              INTEGER NOT NULL,
  DOCPRO              VARCHAR(15),
  TIPORESPRO          VARCHAR(3),
  NOMBRE              VARCHAR(60),
  CONDICION           VARCHAR(30),
  TIPOFAC             VARCHAR(1),
  NROFAC              VARCHAR(15),
  NROREMITO           VARCHAR(15),
  FECHAFAC            DATE,
  VENCIMIENTO         DATE
);

CREATE TABLE DETOCOMPRAS (
  ID                  INTEGER NOT NULL,
  IDOCOMPRAS          INTEGER NOT NULL,
  IDART               INTEGER NOT NULL,
  BARCODE             VARCHAR(15),
  IDPRO               VARCHAR(20),
  ARTICULO            VARCHAR(60),
  CANTIDAD            DOUBLE PRECISION,
  COSTO               DOUBLE PRECISION,
  PRUN                DOUBLE PRECISION,
  PRUN1               DOUBLE PRECISION,
  DESCUEN             DOUBLE PRECISION,
  RECARGO             DOUBLE PRECISION,
  IVA                 DOUBLE PRECISION,
  INTERNO             DOUBLE PRECISION,
  FECHA               DATE,
  CODFAB              VARCHAR(20)
);

CREATE TABLE PAGOSPRO (
  ID                  INTEGER NOT NULL,
  FECHA_DOC           DATE,
  NETO                DOUBLE PRECISION,
  PAGO_CONTADO        DOUBLE PRECISION,
  IVA                 DOUBLE PRECISION,
  IDPROV              INTEGER NOT NULL,
  PAGO                DOUBLE PRECISION,
  DETALLE             VARCHAR(40),
  CODFAB              VARCHAR(10),
  FECHA               DATE,
  SALDO               DOUBLE PRECISION,
  NUM_DOC_APAGAR      VARCHAR(15),
  COD_PROVEEDOR       INTEGER,
  PENDIENTE           VARCHAR(1),
  TOTAL               DOUBLE PRECISION,
  CHEQUE_NUM          VARCHAR(20),
  CHEQUE_BANCO        VARCHAR(30),
  ID_FAC_COMPRAS      INTEGER
);

CREATE TABLE DET_PAGOS_PRO (
  FECHA_VTO           DATE,
  MONTO               DOUBLE PRECISION,
  NUM_DOC             VARCHAR(15) NOT NULL,
  PAGADO              CHAR(1),
  ID                  INTEGER
);

CREATE TABLE CHEQUES (
  ID                  INTEGER NOT NULL,
  CHEQUENRO           VARCHAR(20),
  FECHAVENCE          DATE,
  FECHAENTREGA        DATE,
  FECHARECEPCION      DATE,
  CODCLIENTEORIGEN    INTEGER,
  CODPROVDESTINO      INTEGER,
  BANCO               VARCHAR(30),
  DEPOSITADO          SMALLINT,
  TOTAL               DOUBLE PRECISION,
  IDFACTURA           INTEGER,
  IDPAGOCOMPRA        INTEGER,
  PROPIO              SMALLINT,
  RECHAZADO           SMALLINT,
  IDCUENTA            INTEGER,
  FECHADEPOSITO       DATE,
  ENTREGADO           SMALLINT,
  BANCODEPOSITO       VARCHAR(30)
);

CREATE TABLE MINIFAC (
  ID                  INTEGER NOT NULL,
  NOMBRECLI           VARCHAR(60),
  DOCCLI              VARCHAR(15),
  TIPORES             VARCHAR(3),
  NRO                 DOUBLE PRECISION,
  FECHA               DATE,
  TOTAL               DOUBLE PRECISION
);

CREATE TABLE MINIDET (
  ID                  INTEGER NOT NULL,
  IDMINIFAC           INTEGER NOT NULL,
  IDART               INTEGER NOT NULL,
  ARTICULO            VARCHAR(60),
  CANTIDAD            DOUBLE PRECISION,
  PRUN                DOUBLE PRECISION,
  IVA                 DOUBLE PRECISION,
  DESCUEN             DOUBLE PRECISION,
  RECARGO             DOUBLE PRECISION,
  INTERNO             DOUBLE PRECISION,
  FECHA               DATE,
  CODFAB              VARCHAR(20),
  NOMBRECLI           VARCHAR(60),
  PEDIR               VARCHAR(1)
);

CREATE TABLE FAC_TRANSFER (
  ID                  INTEGER NOT NULL,
  NOMBRECLI           VARCHAR(60),
  DOCCLI              VARCHAR(15),
  TIPORES             VARCHAR(3),
  TOTAL               NUMERIC(18,2),
  FECHA               DATE,
  VENDEDOR            SMALLINT,
  PENDIENTE           SMALLINT,
  NRO                 VARCHAR(20)
);

CREATE TABLE DET_TRANFER (
  ID                  INTEGER NOT NULL,
  IDMINIFAC           INTEGER NOT NULL,
  IDART               INTEGER NOT NULL,
  ARTICULO            VARCHAR(60),
  CANTIDAD            DOUBLE PRECISION,
  COSTO               DOUBLE PRECISION,
  IVA                 DOUBLE PRECISION,
  DESCUEN             DOUBLE PRECISION,
  RECARGO             DOUBLE PRECISION,
  INTERNO             DOUBLE PRECISION,
  FECHA               DATE,
  CODFAB              VARCHAR(20),
  NOMBRECLI           VARCHAR(60),
  PEDIR               VARCHAR(1)
);

/* The cost, previous cost and sale price an article had before each purchase line was applied, so that
   deleting the line can put them back (ARTICULOS has no column for the replaced sale price). */
CREATE TABLE DETCOMPRAS_ANTERIOR (
  ID                  INTEGER NOT NULL,
  IDDETCOMPRAS        INTEGER NOT NULL,
  IDART               INTEGER NOT NULL,
  COSTO               DOUBLE PRECISION,
  COSTO_ANT           DOUBLE PRECISION,
  PRUN                DOUBLE PRECISION
);

COMMIT;
