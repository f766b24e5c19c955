// The GL's limits as a test pretends them: the picture loader's halving of a picture too
// large for a small GL, tested on a GL that takes more than the loader ever accepts.
// gl_tests links with --wrap=glGetIntegerv, so the game's code asks through here.
#pragma once

// Makes GL_MAX_TEXTURE_SIZE read at most `side` texels (0: what the GL says).
void capTextureSideForTesting(int side);
