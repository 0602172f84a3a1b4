DROP TABLE t;

CREATE TABLE t
(
  a integer NOT NULL,
  b integer
);

ALTER TABLE t ADD CONSTRAINT pk 
PRIMARY KEY ( a );

ALTER TABLE t ADD 
   CONSTRAINT ck CHECK (b > 0);
  CREATE INDEX ix ON t
(
  b ASC
);

