#!/usr/bin/env python3
"""Runs every case of a gtest binary in a few processes instead of one process a case.

Usage: tools/gtest_shards.py BINARY --shards N --jobs J --logs DIR [--timeout S] [--name NAME]

ctest starts the binary once for each case, which is right for the normal run; a binary built
with the sanitizers, though, spends a tenth of a CPU second just starting and ending (mapping
its shadow memory, the leak check at exit), more than most cases take. Here gtest's own
sharding splits the cases into N processes, J at a time. Each shard's output goes to
DIR/shard-K.log; a shard that fails has its log printed. The cases run are counted against
the binary's own list, so a shard that dies half-way cannot pass unnoticed. The last line is
  NAME: P passed, F failed
"""
import argparse
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor


def listed_cases(binary):
    out = subprocess.run([binary, '--gtest_list_tests'], check=True, capture_output=True, text=True).stdout
    return sum(1 for line in out.splitlines() if line.startswith('  ') and not line.startswith('   '))


def run_shard(binary, index, shards, log_path, timeout):
    env = dict(os.environ, GTEST_TOTAL_SHARDS=str(shards), GTEST_SHARD_INDEX=str(index))
    with open(log_path, 'w') as log:
        try:
            status = subprocess.run([binary, '--gtest_brief=1'], env=env, stdout=log, stderr=subprocess.STDOUT,
                                    timeout=timeout).returncode
        except subprocess.TimeoutExpired:
            log.write('\nshard %d ran past %d s and was stopped\n' % (index, timeout))
            status = 'timeout'
    text = open(log_path, errors='replace').read()
    passed = re.search(r'^\[  PASSED  \] (\d+) tests?\.', text, re.M)
    failed = set(re.findall(r'^\[  FAILED  \] (\S+\.\S+) \(', text, re.M))
    return {
        'index': index,
        'status': status,
        'passed': int(passed.group(1)) if passed else 0,
        'failed': len(failed),
        'log': log_path,
        'text': text,
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('binary')
    parser.add_argument('--shards', type=int, required=True)
    parser.add_argument('--jobs', type=int, required=True)
    parser.add_argument('--logs', required=True)
    parser.add_argument('--timeout', type=int, default=900)
    parser.add_argument('--name', default='gtest shards')
    args = parser.parse_args()
    os.makedirs(args.logs, exist_ok=True)

    expected = listed_cases(args.binary)
    shards = max(1, args.shards)
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        results = list(
            pool.map(
                lambda i: run_shard(args.binary, i, shards, os.path.join(args.logs, 'shard-%d.log' % i),
                                    args.timeout), range(shards)))

    passed = sum(r['passed'] for r in results)
    failed = sum(r['failed'] for r in results)
    bad = [r for r in results if r['status'] != 0]
    for r in bad:
        print('==== shard %d of %d ended with %s; its log (%s): ====' % (r['index'], shards, r['status'], r['log']))
        sys.stdout.write(r['text'])
    print('%d cases listed, %d ran in %d processes: %d passed, %d failed' % (expected, passed + failed, shards, passed,
                                                                            failed))
    missing = expected - passed - failed
    if missing > 0:
        print('%d cases did not run to their end (a shard crashed or was stopped)' % missing)
        failed += missing
    print('%s: %d passed, %d failed' % (args.name, passed, failed))
    return 0 if not bad and failed == 0 and passed == expected else 1


if __name__ == '__main__':
    sys.exit(main())
