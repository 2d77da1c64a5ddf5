// The one translation unit that compiles stb's PNG decoder and encoder.
// Decoding refuses images larger than a texture may be (Texture2D::MAX_SIZE) before allocating them.
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
