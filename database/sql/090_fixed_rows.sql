/*
  Rows every database starts with. The first "ADMINISTRADOR" user is not here: its code is chosen when
  the database is created (tv-createdb / scripts/create-database.sh), never built in. When applying these
  files by hand, add it with the back office or insert a CAJEROS row yourself.
*/

/* Customers the till writes without a buyer: 1 for final-consumer tickets, 0 in shift-closing rows. */
INSERT INTO CLIENTES (ID, NOMBRE, RESPIVA, LISTA) VALUES (0, 'SIN CLIENTE', '5  Consumidor Final', 1);
INSERT INTO CLIENTES (ID, NOMBRE, RESPIVA, LISTA) VALUES (1, 'CONSUMIDOR FINAL', '5  Consumidor Final', 1);

/* Payment means 0 to 4, looked up by number at the till. */
INSERT INTO FORMADEPAGO (ID, NOMBRE, RECARGO, POR_RECARGO) VALUES (0, 'CONTADO', 0, 0);
INSERT INTO FORMADEPAGO (ID, NOMBRE, RECARGO, POR_RECARGO) VALUES (1, 'TARJETA', 0, 0);
INSERT INTO FORMADEPAGO (ID, NOMBRE, RECARGO, POR_RECARGO) VALUES (2, 'CHEQUE', 0, 0);
INSERT INTO FORMADEPAGO (ID, NOMBRE, RECARGO, POR_RECARGO) VALUES (3, 'BONOS Y CUPONES', 0, 0);
INSERT INTO FORMADEPAGO (ID, NOMBRE, RECARGO, POR_RECARGO) VALUES (4, 'OTROS', 0, 0);

/* The company row the programs read first; filled in by the back office. */
INSERT INTO EMPRESAS (ID, NOMBRE) VALUES (0, 'MI EMPRESA');

COMMIT;
