// Sprite lists: a PNG picture as a textured unit quad, made once and drawn by number.
// The desktop records each in a display list; WebGL has none, and the web keeps the
// picture's texture and draws the quad from a client array (sprite_list_webgl.cpp).
#pragma once

#include <cstdint>

struct PngInfo;
struct PngRawInfo;

// listId -1 means not built, textureId -1 means not loaded (a cache the caller owns).
// Does nothing when listId is already a list. info, when given and the call loads the
// picture, receives its size and kind; a size of 0 means it could not be loaded.
// pixels, when given and the call loads the picture, receives its decoded RGBA pixels
// (the caller frees pixels->data). Needs a GL context.
void buildSpriteList(int32_t& listId, int32_t& textureId, const char* file, PngInfo* info = nullptr,
                     PngRawInfo* pixels = nullptr);

// Draws a sprite's list: its texture bound, the quad (-0.5, -0.5)..(0.5, 0.5)
// counter-clockwise seen from +z, the picture's top row on its upper edge.
void callSprite(int32_t list);
// Deletes a sprite's list and the texture it binds (the caller's cache), and sets both
// back to -1; nothing for a list not built. Needs the GL context they were made in.
void deleteSpriteList(int32_t& listId, int32_t& textureId);
