#!/usr/bin/python3
"""Regenerates the game's pictures and music from nothing but code, fonts and fixed seeds.

    make_assets.py [--root DIR] [images|icons|music|all] [NAME ...]

Writes DIR/images/*.png, DIR/platform/web/images/*_touch.png, DIR/packaging/icons/*.png,
DIR/platform/web/icons/*.png, DIR/audio/backgroundmusic.mp3 and
DIR/audio/chime.wav and DIR/audio/finish.wav (DIR defaults to the repository root). With names, only those files
are made (e.g. glass.png)."""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from paint import save_png  # noqa: E402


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
    parser.add_argument("names", nargs="*")
    args = parser.parse_args()

    if args.what in ("images", "all"):
        images = os.path.join(args.root, "images")
        makers = picture_makers()
        wanted = args.names or sorted(makers, key=lambda n: (n in _SCREENS_LAST, n))
        for name in wanted:
            if name not in makers:
                continue
            # The screens paint live cells with the sprites, so those are read from here.
            os.environ["PLASMORIA_IMAGES"] = images
            save_png(makers[name](), os.path.join(images, name))
            print("made images/" + name)
    if args.what in ("images", "all") and not args.names:
        # The web page's screens for touch, which speak of taps: platform/web/images/NAME_touch.png.
        import screens
        os.environ["PLASMORIA_IMAGES"] = os.path.join(args.root, "images")
        for name, make in screens.TOUCH_SCREENS.items():
            save_png(make(), os.path.join(args.root, "platform", "web", "images", name))
            print("made platform/web/images/" + name)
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
