# The fuzz targets and the sources each is built from (paths from the source
# root), shared by the build, the suite's short runs and scripts/fuzz-save.
#   nrbf           the stream reader alone
#   save_database  the whole road of a save file: stream, cells, records, and
#                  the write back
set(FUZZ_TARGETS nrbf save_database)
set(FUZZ_SOURCES_nrbf
  tests/fuzz/fuzz_nrbf.cpp
  engine/serial/NrbfReader.cpp
  engine/serial/Utf8.cpp)
set(FUZZ_SOURCES_save_database
  tests/fuzz/fuzz_save_database.cpp
  engine/serial/NrbfReader.cpp
  engine/serial/NrbfWriter.cpp
  engine/serial/Utf8.cpp
  engine/log/Log.cpp
  game/save/SaveFile.cpp
  game/save/SaveDatabase.cpp
  game/save/SaveCell.cpp
  game/save/CurrencySave.cpp
  game/save/CharactersSave.cpp
  game/save/UpgradesSave.cpp
  game/save/AbilitiesSave.cpp)
# The suite's test of each (fuzz.<name>).
set(FUZZ_TEST_nrbf nrbf_reader_short_run)
set(FUZZ_TEST_save_database save_database_short_run)
# Seed folders under tests/fuzz/corpus/ for each target.
set(FUZZ_SEEDS_nrbf nrbf)
set(FUZZ_SEEDS_save_database save_database nrbf)
