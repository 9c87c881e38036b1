#!/usr/bin/env bash
# Lighthouse's scores for the web page (accessibility, best practices, SEO; as a phone and as
# a desktop) in Debian's Chromium: builds the site into build/web-bench (or takes SITE as
# built), installs Lighthouse pinned by bench/lighthouse/package-lock.json, and audits.
#
#   bench/lighthouse.sh [SITE]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ge 1 ]; then
  site=$(realpath "$1")
else
  JOBS=${JOBS:-2} scripts/build-web build/web-bench/site build/web-bench drive_web_site
  site=$(realpath build/web-bench/site)
fi
scripts/install-deps chromium
command -v npm >/dev/null || scripts/install-deps npm
for folder in tests/web bench/lighthouse; do
  (cd "$folder" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
done
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
node bench/lighthouse/audit.js "$site"
