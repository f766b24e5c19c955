#!/usr/bin/python3
"""Regenerates the game's pictures and music from nothing but code, fonts and fixed seeds.

    make_assets.py [--root DIR] [--scale 2] [images|icons|music|all] [NAME ...]

Writes DIR/images/*.png, DIR/platform/web/images/*_touch.png, DIR/packaging/icons/*.png,
DIR/platform/web/icons/*.png, DIR/audio/backgroundmusic.mp3 and
DIR/audio/chime.wav and DIR/audio/finish.wav (DIR defaults to the repository root). With names, only those files
are made (e.g. glass.png). With --scale 2, the set the game draws with when a picture
pixel covers 1.5 screen pixels or more: DIR/images/2x/ and DIR/platform/web/images/2x/,
painted from the same sources at twice the texels (the 1x sprites are read for nothing:
the screens' cells are drawn with the 2x ones)."""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

# The water pictures are soft light with no edge, at 512 texels already below the 1x
# window's pixels; the icon is the window's own. Neither has a 2x picture: the game
# draws the 1x one in the 2x set.
ONLY_1X = {"waterback.png", "waterfront.png", "icon.png"}


def picture_makers():
    import glyphs
    import icon
    import scenery
    import screens
    import sprites
    makers = {name: (lambda f=f: f().image()) for name, f in sprites.SPRITES.items()}
    makers.update(scenery.PICTURES)
    makers["inner_mask.png"] = scenery.inner_mask
    makers.update(screens.SCREENS)
    makers["icon.png"] = lambda: icon.icon(icon.WINDOW_ICON_SIZE)
    makers["glyphs.png"] = glyphs.glyph_atlas
    return makers


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.normpath(os.path.join(os.path.dirname(__file__), "..")))
    parser.add_argument("what", nargs="?", default="all", choices=["images", "icons", "music", "all"])
    parser.add_argument("--scale", type=int, default=1, choices=[1, 2])
    parser.add_argument("names", nargs="*")
    args = parser.parse_args()
    # Read by paint.py when it is first imported, below.
    os.environ["PLASMORIA_SCALE"] = str(args.scale)
    from paint import save_png
    folder = "" if args.scale == 1 else "%dx" % args.scale

    if args.what in ("images", "all"):
        images = os.path.join(args.root, "images", folder)
        makers = picture_makers()
        wanted = args.names or sorted(makers, key=lambda n: (n in _SCREENS_LAST, n))
        for name in wanted:
            if name not in makers or (args.scale != 1 and name in ONLY_1X):
                continue
            # The screens paint live cells with the sprites, so those are read from here.
            os.environ["PLASMORIA_IMAGES"] = images
            save_png(makers[name](), os.path.join(images, name))
            print("made " + os.path.join("images", folder, name))
    if args.what in ("images", "all") and not args.names:
        # The web page's screens for touch, which speak of taps: platform/web/images/NAME_touch.png.
        import screens
        os.environ["PLASMORIA_IMAGES"] = os.path.join(args.root, "images", folder)
        for name, make in screens.TOUCH_SCREENS.items():
            save_png(make(), os.path.join(args.root, "platform", "web", "images", folder, name))
            print("made " + os.path.join("platform", "web", "images", folder, name))
    if args.what in ("images", "all") and args.scale == 1 and (not args.names or "poster.webp" in args.names):
        import screens
        os.environ["PLASMORIA_IMAGES"] = os.path.join(args.root, "images")
        # method 6 and no metadata: the same bytes on each run.
        screens.poster().save(os.path.join(args.root, "platform", "web", "images", "poster.webp"),
                              format="WEBP", quality=70, method=6)
        print("made platform/web/images/poster.webp")
    if args.scale != 1:
        return
    if args.what in ("icons", "all") and not args.names:
        import icon
        for size in icon.SIZES:
            save_png(icon.icon(size), os.path.join(args.root, "packaging", "icons", "%d.png" % size))
            print("made packaging/icons/%d.png" % size)
        for size in icon.WEB_SIZES:
            save_png(icon.icon(size), os.path.join(args.root, "platform", "web", "icons", "icon-%d.png" % size))
            print("made platform/web/icons/icon-%d.png" % size)
    if args.what in ("music", "all") and (not args.names or "backgroundmusic.mp3" in args.names):
        import music
        out = os.path.join(args.root, "audio", "backgroundmusic.mp3")
        music.make(out)
        print("made audio/backgroundmusic.mp3")
    if args.what in ("music", "all") and (not args.names or "chime.wav" in args.names):
        import chime
        chime.make(os.path.join(args.root, "audio", "chime.wav"))
        print("made audio/chime.wav")
    if args.what in ("music", "all") and (not args.names or "finish.wav" in args.names):
        import chime
        chime.make_finish(os.path.join(args.root, "audio", "finish.wav"))
        print("made audio/finish.wav")


# The title and instructions screens are painted with the sprite pictures, so they come last.
_SCREENS_LAST = {"titlescreen.png", "instructions.png"}

if __name__ == "__main__":
    main()
