# The workbook reader on a large generated sheet.
tessavir_bench(tessavir_xlsx_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/xlsx/workbook_bench.cpp
  LIBS tessavir_xlsx tessavir_test_support)
