"""Loads many files with the engine's load probe in one process
(engine_load_probe --each): starting the sanitizer build costs more than
loading a book. A sanitizer report ends the process; the case it was
loading is the one named."""
import json
import subprocess


def load_each(probe, paths, env, timeout=600):
    """The probe's document of each path, or None for those after a
    process that ended early, and the failures (a text naming the case, or
    none)."""
    result = subprocess.run([probe, "--each"] + list(paths), capture_output=True, env=env, timeout=timeout)
    # Each answer ends with "---"; what follows the last one is unfinished.
    answers = result.stdout.decode("utf-8").split("---\n")[:-1]
    documents = [json.loads(answer) for answer in answers] + [None] * (len(paths) - len(answers))
    failures = []
    if result.returncode != 0:
        where = paths[len(answers)] if len(answers) < len(paths) else "after the last case"
        failures.append(f"{where}: probe exit {result.returncode}: "
                        f"{result.stderr.decode(errors='replace')[:3000]}")
    elif len(answers) != len(paths):
        failures.append(f"{len(answers)} answers for {len(paths)} files")
    return documents[:len(paths)], failures
