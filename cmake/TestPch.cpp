// Compiles the suites' shared precompiled header (cmake/Cellrealm.cmake: cellrealm_test_pch).
