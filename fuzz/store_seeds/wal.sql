-- The game's store in write-ahead-log mode.
PRAGMA page_size=512;
PRAGMA journal_mode=WAL;
CREATE TABLE settings ( key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')), value);
INSERT INTO settings VALUES ('soundOn', 'int', 0);
