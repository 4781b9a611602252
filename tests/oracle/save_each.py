"""Runs many commands of the engine's save probe in one process
(engine_save_probe --each): starting the sanitizer build costs more than a
save. A command that fails, or a process that ends early, is named."""
import subprocess


def save_each(probe, commands, env, timeout=600):
    """Each command's (status, output), None for those after a process that
    ended early, and the failures."""
    request = "".join("\t".join(words) + "\n" for words in commands).encode()
    result = subprocess.run([probe, "--each"], input=request, capture_output=True, env=env, timeout=timeout)
    answers, current = [], []
    for line in result.stdout.split(b"\n"):
        if line.startswith(b"--- "):
            answers.append((int(line[4:]), b"\n".join(current)))
            current = []
        else:
            current.append(line)
    failures = [f"{words}: status {status}: {output.decode(errors='replace')[:2000]}"
                for words, (status, output) in zip(commands, answers) if status != 0]
    if result.returncode != 0 or len(answers) != len(commands):
        where = commands[len(answers)] if len(answers) < len(commands) else "after the last command"
        failures.append(f"{where}: probe exit {result.returncode}: "
                        f"{result.stderr.decode(errors='replace')[:2000]}")
    return answers + [None] * (len(commands) - len(answers)), failures
