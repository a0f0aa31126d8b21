-- The game's store with every kind of value, and damaged rows.
PRAGMA page_size=512;
CREATE TABLE settings ( key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')), value);
INSERT INTO settings VALUES ('Current_Coins', 'int', 2147483647), ('Volume', 'float', 0.5), ('HairUnlocked', 'string', '1,4,'), ('LevelPart1', 'int', 'x'), ('Mode3', 'float', NULL);
