// Parameter lists and field writes of generated request operations, by field count: each field kind
// K maps to REQUEST_TYPE_K and REQUEST_WRITE_K, which the including file defines.
#ifndef CELLREALM_REQUEST_PARAMS
#define CELLREALM_REQUEST_PARAMS
#define REQUEST_PARAMS_0()
#define REQUEST_PARAMS_1(a) REQUEST_TYPE_##a f1
#define REQUEST_PARAMS_2(a, b) REQUEST_PARAMS_1(a), REQUEST_TYPE_##b f2
#define REQUEST_PARAMS_3(a, b, c) REQUEST_PARAMS_2(a, b), REQUEST_TYPE_##c f3
#define REQUEST_PARAMS_4(a, b, c, d) REQUEST_PARAMS_3(a, b, c), REQUEST_TYPE_##d f4
#define REQUEST_PARAMS_5(a, b, c, d, e) REQUEST_PARAMS_4(a, b, c, d), REQUEST_TYPE_##e f5
#define REQUEST_PARAMS_6(a, b, c, d, e, f) REQUEST_PARAMS_5(a, b, c, d, e), REQUEST_TYPE_##f f6
#define REQUEST_PARAMS_7(a, b, c, d, e, f, g) REQUEST_PARAMS_6(a, b, c, d, e, f), REQUEST_TYPE_##g f7
#define REQUEST_PARAMS_8(a, b, c, d, e, f, g, h) REQUEST_PARAMS_7(a, b, c, d, e, f, g), REQUEST_TYPE_##h f8
#define REQUEST_PARAMS_9(a, b, c, d, e, f, g, h, i) REQUEST_PARAMS_8(a, b, c, d, e, f, g, h), REQUEST_TYPE_##i f9
#define REQUEST_PARAMS_10(a, b, c, d, e, f, g, h, i, j) \
    REQUEST_PARAMS_9(a, b, c, d, e, f, g, h, i), REQUEST_TYPE_##j f10

#define REQUEST_WRITES_0()
#define REQUEST_WRITES_1(a) REQUEST_WRITE_##a(f1);
#define REQUEST_WRITES_2(a, b) REQUEST_WRITES_1(a) REQUEST_WRITE_##b(f2);
#define REQUEST_WRITES_3(a, b, c) REQUEST_WRITES_2(a, b) REQUEST_WRITE_##c(f3);
#define REQUEST_WRITES_4(a, b, c, d) REQUEST_WRITES_3(a, b, c) REQUEST_WRITE_##d(f4);
#define REQUEST_WRITES_5(a, b, c, d, e) REQUEST_WRITES_4(a, b, c, d) REQUEST_WRITE_##e(f5);
#define REQUEST_WRITES_6(a, b, c, d, e, f) REQUEST_WRITES_5(a, b, c, d, e) REQUEST_WRITE_##f(f6);
#define REQUEST_WRITES_7(a, b, c, d, e, f, g) REQUEST_WRITES_6(a, b, c, d, e, f) REQUEST_WRITE_##g(f7);
#define REQUEST_WRITES_8(a, b, c, d, e, f, g, h) REQUEST_WRITES_7(a, b, c, d, e, f, g) REQUEST_WRITE_##h(f8);
#define REQUEST_WRITES_9(a, b, c, d, e, f, g, h, i) REQUEST_WRITES_8(a, b, c, d, e, f, g, h) REQUEST_WRITE_##i(f9);
#define REQUEST_WRITES_10(a, b, c, d, e, f, g, h, i, j) \
    REQUEST_WRITES_9(a, b, c, d, e, f, g, h, i) REQUEST_WRITE_##j(f10);
#endif
