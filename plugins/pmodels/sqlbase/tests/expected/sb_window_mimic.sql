
DROP TRIGGER SHOP.TR_ORDERS;
-- +---------------------------------------------------------
-- | DROP VIEWS
-- +---------------------------------------------------------
DROP VIEW SHOP.BIG_ORDERS;
-- +---------------------------------------------------------
-- | DROP TABLES
-- +---------------------------------------------------------
DROP TABLE SHOP.ORDERS;
DROP TABLE SHOP.CUSTOMERS;
-- +---------------------------------------------------------
-- | DROP PROCEDURES
-- +---------------------------------------------------------
ERASE SHOP.PURGE;
-- +---------------------------------------------------------
-- | CREATE TABLES
-- +---------------------------------------------------------

CREATE TABLE SHOP.CUSTOMERS
(
  ID INTEGER NOT NULL ,
  NAME VARCHAR(40),
 PRIMARY KEY ( ID )
) PCTFREE 10;

-- Add comments to the columns
COMMENT ON COLUMN SHOP.CUSTOMERS.NAME IS 'the buyer''s name';
LABEL ON COLUMN SHOP.CUSTOMERS.NAME IS 'Name';

CREATE TABLE SHOP.ORDERS
(
  ID INTEGER NOT NULL ,
  CUST_ID INTEGER,
  TOTAL DECIMAL(10,2) NOT NULL ,
 PRIMARY KEY ( ID )
);

-- Create/Recreate indexes
  CREATE INDEX SHOP.ORD_CUST ON SHOP.ORDERS
(
  CUST_ID DESC
) PCTFREE 20;
-- +---------------------------------------------------------
-- | CREATE VIEWS
-- +---------------------------------------------------------
CREATE VIEW SHOP.BIG_ORDERS( ID,
 TOTAL) AS select ID,
 TOTAL 
from SHOP.ORDERS 
where TOTAL > 100;
-- +---------------------------------------------------------
-- | CREATE PROCEDURES
-- +---------------------------------------------------------

STORE SHOP.PURGE
PROCEDURE: PURGE Actions Call SqlImmediate('DELETE FROM SHOP.ORDERS');
-- +---------------------------------------------------------
-- | CREATE TRIGGERS
-- +---------------------------------------------------------
CREATE TRIGGER SHOP.TR_ORDERS AFTER DELETE ON SHOP.ORDERS (EXECUTE SHOP.PURGE) FOR EACH ROW;
