"""The effects dialog on a 12-megapixel photo (a 4000x3000 JPEG, decoded): a strength step (the plus button
until the preview is repainted) for Brightness, Sharpness and Emboss at zoom 1, on the whole picture and
cropped to its middle third, and for Brightness, Sharpness and red-eye reduction at zoom 4 (how red-eye work
is done); a change of effect (five presets and the preview) at zoom 1 and at zoom 4. Then every entry of the
effect list zoomed in, at zoom 4 and at zoom 8: a strength step (plus, or minus from 100) and a change of
effect to it from another one. Oil paint's steps across a brush width (the strength from 25, 50 and 75 one up
and back; the higher middle one of the six), which paint anew where the steps within one width reuse the last
painting, at zoom 1, 4 and 8. And the tool-bar adjustment panel: one brightness value as the page shows it,
rendered on the original reduced to the size the canvas shows the picture and drawn into that frame.

Our figures are measured inside the benchmark program, each the median of five in one run; beside each step
stands the full rebuild that such a step made before the preview worked on a reduced original. The peer is
GraphicsMagick's gm convert with the nearest operator on the same decoded picture (red-eye reduction, which gm
lacks, against -modulate; the page curl, which it lacks too, against -implode), less a plain
`gm convert in.miff null:` run (see benchlib.peer_seconds). The goals:
a step and a panel value under 33 ms (one frame at 30 frames per second), a change of effect under 100 ms.
The panel's value stands beside the final-quality rebuild of the whole picture that a value made before.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import benchlib  # noqa: E402

WIDTH, HEIGHT = 4000, 3000
STEP_GOAL = 0.033
CHANGE_GOAL = 0.100
MIDDLE_THIRD = f"{WIDTH // 3}x{HEIGHT // 3}+{WIDTH // 3}+{HEIGHT // 3}"

# name, adjustment id, gm operator, zoom, cropped
STEPS = [
    ("Brightness", 0, ["-modulate", "110"], 1, False),
    ("Brightness", 0, ["-modulate", "110"], 1, True),
    ("Sharpness", 3, ["-sharpen", "2x1"], 1, False),
    ("Sharpness", 3, ["-sharpen", "2x1"], 1, True),
    ("Emboss", 5, ["-emboss", "1"], 1, False),
    ("Emboss", 5, ["-emboss", "1"], 1, True),
    ("Brightness", 0, ["-modulate", "110"], 4, False),
    ("Sharpness", 3, ["-sharpen", "2x1"], 4, False),
    ("Red-eye", 19, ["-modulate", "110"], 4, False),
]

# Every entry of the effect list in its order (its adjustment id), with gm's nearest operator.
EFFECTS = [
    ("Brightness", ["-modulate", "110"]),
    ("Saturation", ["-modulate", "100,120"]),
    ("Contrast", ["-contrast"]),
    ("Sharpness", ["-sharpen", "2x1"]),
    ("Gamma", ["-gamma", "1.2"]),
    ("Emboss", ["-emboss", "1"]),
    ("Wave", ["-wave", "25x1333"]),
    ("Add noise", ["+noise", "Gaussian"]),
    ("Cone", ["-implode", "0.5"]),
    ("Find edges", ["-edge", "1"]),
    ("Fish eye", ["-implode", "-0.5"]),
    ("Mosaic", ["-scale", "5%", "-sample", "2000%"]),
    ("Negative", ["-negate"]),
    ("Oil paint", ["-paint", "2"]),
    ("Raise", ["-raise", "30x30"]),
    ("Solarize", ["-solarize", "50%"]),
    ("Spread", ["-spread", "5"]),
    ("Swirl", ["-swirl", "180"]),
    ("Page curl", ["-implode", "0.3"]),
    ("Red-eye", ["-modulate", "110"]),
]
ZOOMED = (4, 8)


def figures(ppm, env, *args):
    """Our program's seconds= and full= for one measurement."""
    out = benchlib.run(benchlib.ours("effects_dialog_bench", benchlib.PROGRAM_DIR, ppm, *args), capture=True, env=env)
    values = dict(part.split("=", 1) for part in out.split() if "=" in part)
    return float(values["seconds"]), float(values["full"])


def effect_figures(ppm, env, effect, zoom):
    """Our program's step= and change= for one entry of the list at one zoom."""
    out = benchlib.run(benchlib.ours("effects_dialog_bench", benchlib.PROGRAM_DIR, ppm, "effect", effect, zoom),
                       capture=True, env=env)
    values = dict(part.split("=", 1) for part in out.split() if "=" in part)
    return float(values["step"]), float(values["change"])


def verdict(seconds, goal):
    return f"{seconds * 1000:.1f} ms, {'under' if seconds < goal else 'OVER'} the goal of {goal * 1000:.0f} ms"


def main():
    work = benchlib.scratch_dir()
    jpeg = os.path.join(work, "photo.jpg")
    ppm = os.path.join(work, "photo.ppm")
    miff = os.path.join(work, "photo.miff")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
    benchlib.run(["gm", "convert", "-size", f"{WIDTH}x{HEIGHT}", "plasma:fractal", "-quality", "90", jpeg], env=env)
    benchlib.run(["gm", "convert", jpeg, ppm], env=env)
    benchlib.run(["gm", "convert", jpeg, miff], env=env)
    for name, effect, operator, zoom, cropped in STEPS:
        what = f"{name} step, {'middle third' if cropped else 'whole'}, zoom {zoom}"
        with benchlib.row(what):
            ours, full = figures(ppm, env, "step", effect, int(cropped), zoom)
            crop = ["-crop", MIDDLE_THIRD] if cropped else []
            peer, whole_run = benchlib.peer_seconds(["gm", "convert", miff, *crop, *operator, "null:"],
                                                    ["gm", "convert", miff, *crop, "null:"], env=env)
            benchlib.report(what, ours, "gm " + " ".join(operator), peer, whole_run)
            print(f"    step {verdict(ours, STEP_GOAL)}; the full rebuild beside it: {full * 1000:.1f} ms")
    modulate, modulate_whole_run = benchlib.peer_seconds(["gm", "convert", miff, "-modulate", "110", "null:"],
                                                         ["gm", "convert", miff, "null:"], env=env)
    for zoom in (1, 4):
        what = f"Change of effect (five presets, preview), zoom {zoom}"
        with benchlib.row(what):
            change, _ = benchlib.median_reported(
                benchlib.ours("effects_dialog_bench", benchlib.PROGRAM_DIR, ppm, "change", zoom), runs=1, env=env)
            benchlib.report(what, change, "gm -modulate 110", modulate, modulate_whole_run)
            print(f"    change {verdict(change, CHANGE_GOAL)}")
    peers = {}
    for effect, (name, operator) in enumerate(EFFECTS):
        peer, whole_run = benchlib.peer_seconds(["gm", "convert", miff, *operator, "null:"],
                                                ["gm", "convert", miff, "null:"], env=env)
        peers[name] = (operator, peer, whole_run)
        for zoom in ZOOMED:
            with benchlib.row(f"{name} step and change to it, zoom {zoom}"):
                step, change = effect_figures(ppm, env, effect, zoom)
                benchlib.report(f"{name} step, zoom {zoom}", step, "gm " + " ".join(operator), peer, whole_run)
                print(f"    step {verdict(step, STEP_GOAL)}")
                benchlib.report(f"Change to {name}, zoom {zoom}", change, "gm " + " ".join(operator), peer,
                                whole_run)
                print(f"    change {verdict(change, CHANGE_GOAL)}")
    oil, peer, whole_run = peers["Oil paint"]
    for zoom in (1, *ZOOMED):
        what = f"Oil paint step across a brush width, zoom {zoom}"
        with benchlib.row(what):
            step, _ = benchlib.median_reported(
                benchlib.ours("effects_dialog_bench", benchlib.PROGRAM_DIR, ppm, "oilwidth", zoom), runs=1, env=env)
            benchlib.report(what, step, "gm " + " ".join(oil), peer, whole_run)
            print(f"    step {verdict(step, STEP_GOAL)}")
    what = "Adjustment panel value, brightness"
    with benchlib.row(what):
        ours, full = figures(ppm, env, "panel")
        benchlib.report(what, ours, "gm -modulate 110", modulate, modulate_whole_run)
        print(f"    value {verdict(ours, STEP_GOAL)}; the full rebuild beside it: {full * 1000:.1f} ms")

if __name__ == "__main__":
    main()
