// The plain screen that stands in for a title or instructions picture that could not
// be loaded: the game still says what it is and how to go on.
#pragma once

class GlyphText;
class SpriteBatch;

// Fills the rectangle (world units, edges in any order) with a dark colour and writes
// the game's name and the prompt across its middle in the game's own glyphs
// (GlyphText). Writes no depth, leaves the matrix as it found it and the colour opaque
// white. Needs a GL context.
void drawPlainScreen(const GlyphText& glyphs, SpriteBatch& batch, double left, double right, double bottom, double top,
                     const char* prompt);

// The prompts of the two screens: each says how to go on, and a press visibly moves on
// even when both pictures failed.
constexpr const char* plainTitlePrompt = "click to continue";
constexpr const char* plainInstructionsPrompt = "drag cells together to breed them - click to play";
