// The image library's decoder compiled here, so that coverage reaches inside it; the linker then takes
// these definitions in place of the system library's uninstrumented ones.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
