#!/usr/bin/env bash
# Posts a few sample chat lines to a running server, for looking at the chat popup:
#   scripts/chat-sample-lines.sh http://127.0.0.1:8080
# Each sample player logs in with a custom id of its own, takes its name and a stage, then writes.
set -euo pipefail
server="${1:?usage: $0 SERVER_URL}"
server="${server%/}"

json_field() { sed -n "s/.*\"$1\":\"\([^\"]*\)\".*/\1/p"; }

player() {  # custom id, display name, stage → prints the session ticket
  local ticket
  ticket=$(curl -sf -X POST "$server/Client/LoginWithCustomID" -H 'Content-Type: application/json' \
    -d "{\"CustomId\":\"chat-sample-$1\",\"CreateAccount\":true}" | json_field SessionTicket)
  curl -sf -o /dev/null -X POST "$server/Client/UpdateUserTitleDisplayName" -H 'Content-Type: application/json' \
    -H "X-Session-Ticket: $ticket" -d "{\"DisplayName\":\"$2\"}" || true
  curl -sf -o /dev/null -X POST "$server/Client/UpdatePlayerStatistics" -H 'Content-Type: application/json' \
    -H "X-Session-Ticket: $ticket" -d "{\"Statistics\":[{\"StatisticName\":\"StageRank\",\"Value\":$3}]}"
  echo "$ticket"
}

say() {  # ticket, type, grade, text
  curl -sf -o /dev/null -X POST "$server/Chat/SendChatText_test.php" -H "X-Session-Ticket: $1" \
    --data-urlencode "TEXT_TYPE=$2" --data-urlencode "GRADE=$3" --data-urlencode "TEXT=$4"
  sleep 1.1  # one line a second per player
}

nabi=$(player nabi "나비" 420)
mong=$(player mong "몽실이" 380)
tom=$(player tom "TomCat" 150)
say "$mong" hello "" "몽실이님이 접속하였습니다."
say "$nabi" normal "" "<color=white>안녕하세요 다들 몇 스테이지세요?</color>"
say "$tom" normal "" "<color=white>Hi all! Just reached stage 150</color>"
say "$mong" gacha SSR "전설의 검"
say "$nabi" normal "" "<color=white>축하해요~ 저는 420 스테이지!</color>"
say "$tom" lv "" "lv100에 달성했습니다."
say "$mong" normal "" "<color=white>보스가 너무 세요 ㅠㅠ</color>"
say "$tom" catGacha SR "3"
say "$nabi" normal "" "<color=white>고양이 성장 먼저 하세요 (강추)</color>"
echo "posted sample lines to $server"
