# A whole conversion run over generated workbooks with many persons.
tessavir_bench(conversion_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/conversion/conversion_run_bench.cpp
  LIBS tessavir_conversion tessavir_test_support)
