// The page: log in, list the rooms, show and send the messages of one room, and follow the
// server's events. Plain texts are shown as text; HTML messages as formatted text, through
// the allow-list of MorvekMarkup.
'use strict';

(function () {
  var PAGE_SIZE = 50;

  var state = {
    rooms: {},          // roomId -> room object of the API
    selectedRoomId: 0,
    messages: {},       // messageId -> message object of the selected room
    lastReadMessageId: 0, // the newest message of the selected room marked read
    users: {}           // userId -> user object
  };
  var events = new MorvekEvents.EventChannel({
    onEvent: onEvent,
    onState: function (isOpen) {
      var element = byId('connection-state');
      element.textContent = isOpen ? 'online' : 'offline';
      element.className = isOpen ? 'online' : 'offline';
    },
    onRefused: function () { checkSession(); }
  });

  function byId(id) { return document.getElementById(id); }

  function element(tag, className, text) {
    var result = document.createElement(tag);
    if (className) {
      result.className = className;
    }
    if (text !== undefined) {
      result.textContent = text;
    }
    return result;
  }

  function showLogin(errorText) {
    events.stop();
    byId('chat-page').hidden = true;
    byId('login-page').hidden = false;
    byId('login-error').textContent = errorText || '';
    byId('user-name').focus();
  }

  function showRoomList(isOpen) {
    byId('chat-page').classList.toggle('rooms-open', isOpen);
    byId('rooms-button').setAttribute('aria-expanded', String(isOpen));
  }

  function showChat() {
    showRoomList(false);
    byId('login-page').hidden = true;
    byId('chat-page').hidden = false;
    events.start();
    loadUsers();
    loadRooms();
  }

  // A live session (its cookie survives a reload) goes straight to the rooms.
  function checkSession() {
    MorvekApi.status().then(showChat, function () { showLogin(); });
  }

  function onLoginSubmit(submit) {
    submit.preventDefault();
    byId('login-error').textContent = '';
    MorvekApi.login(byId('user-name').value, byId('password').value).then(function () {
      byId('password').value = '';
      showChat();
    }, function (error) {
      byId('login-error').textContent = error.message;
    });
  }

  function loadUsers() {
    MorvekApi.users().then(function (answer) {
      (answer.users || []).forEach(function (user) { state.users[user.userId] = user; });
      renderMessages();
    }, function () {});
  }

  function loadRooms() {
    MorvekApi.rooms().then(function (answer) {
      state.rooms = {};
      (answer.rooms || []).forEach(noteRoom);
      renderRooms();
      if (!state.rooms[state.selectedRoomId]) {
        var ids = sortedRoomIds();
        selectRoom(ids.length ? ids[0] : 0);
      }
    }, handleFailure);
  }

  // The room being read has nothing unread: what arrives in it is marked read as it comes, and
  // a count the server sent before that read is not shown.
  function noteRoom(room) {
    if (room.roomId === state.selectedRoomId) {
      room.unreadMessageCount = 0;
    }
    state.rooms[room.roomId] = room;
  }

  function lastActivity(room) {
    return room.lastMessage ? room.lastMessage.createdUtc : room.createdUtc;
  }

  function sortedRoomIds() {
    return Object.keys(state.rooms).map(Number).sort(function (a, b) {
      var byPin = Number(state.rooms[b].isPinned) - Number(state.rooms[a].isPinned);
      return byPin || lastActivity(state.rooms[b]) - lastActivity(state.rooms[a]) || a - b;
    });
  }

  function renderRooms() {
    var list = byId('rooms');
    list.textContent = '';
    sortedRoomIds().forEach(function (roomId) {
      var room = state.rooms[roomId];
      var item = element('li', 'room' + (roomId === state.selectedRoomId ? ' selected' : ''));
      item.dataset.roomId = String(roomId);
      item.appendChild(element('span', 'name', room.displayName));
      item.appendChild(element('span', 'unread',
                               room.unreadMessageCount ? String(room.unreadMessageCount) : ''));
      item.addEventListener('click', function () {
        showRoomList(false);
        selectRoom(roomId);
      });
      list.appendChild(item);
    });
  }

  function selectRoom(roomId) {
    state.selectedRoomId = roomId;
    state.messages = {};
    state.lastReadMessageId = 0;
    if (state.rooms[roomId]) {
      state.rooms[roomId].unreadMessageCount = 0;
    }
    renderRooms();
    renderMessages();
    var room = state.rooms[roomId];
    byId('room-title').textContent = room ? room.displayName : '';
    byId('composer').hidden = !room;
    if (!room) {
      return;
    }
    MorvekApi.messages(roomId, PAGE_SIZE).then(function (answer) {
      if (state.selectedRoomId !== roomId) {
        return;
      }
      (answer.messages || []).forEach(storeMessage);
      renderMessages();
      markSelectedRoomRead();
    }, handleFailure);
  }

  // Marks the newest message of the room being read, which the server takes as reading the
  // room up to it.
  function markSelectedRoomRead() {
    var newest = Object.keys(state.messages).map(Number).reduce(function (a, b) {
      return Math.max(a, b);
    }, 0);
    if (newest > state.lastReadMessageId) {
      state.lastReadMessageId = newest;
      MorvekApi.markRead(newest).then(function () {}, handleFailure);
    }
  }

  function storeMessage(message) {
    if (message.roomId === state.selectedRoomId && message.parentMessageId === 0) {
      state.messages[message.messageId] = message;
    }
  }

  function renderMessages() {
    var list = byId('messages');
    list.textContent = '';
    Object.keys(state.messages).map(Number).sort(function (a, b) { return a - b; })
      .forEach(function (messageId) {
        var message = state.messages[messageId];
        var author = state.users[message.userId];
        var item = element('li', 'message');
        item.dataset.messageId = String(messageId);
        item.appendChild(element('div', 'author',
                                 author ? author.displayName : 'user ' + message.userId));
        if (message.markupType === 'TextHtml') {
          var text = element('div', 'text html');
          text.appendChild(MorvekMarkup.render(message.text));
          item.appendChild(text);
        } else {
          item.appendChild(element('div', 'text', message.text));
        }
        if (message.commentCount) {
          item.appendChild(element('div', 'comments', message.commentCount + ' comments'));
        }
        (message.attachments || []).forEach(function (attachment) {
          var link = element('a', 'attachment', attachment.fileName);
          link.href = '/api/v1/attachments/' + attachment.attachmentId + '/' +
                      encodeURIComponent(attachment.fileName);
          item.appendChild(link);
        });
        list.appendChild(item);
      });
    list.scrollTop = list.scrollHeight;
  }

  function onComposerSubmit(submit) {
    submit.preventDefault();
    var input = byId('message-text');
    var text = input.value;
    if (!text || !state.selectedRoomId) {
      return;
    }
    MorvekApi.postMessage(state.selectedRoomId, text).then(function () {
      input.value = '';
    }, handleFailure);
  }

  function onEvent(type, data) {
    switch (type) {
      case 'TextMessagesCreated':
      case 'TextMessagesUpdated':
        (data.messages || []).forEach(storeMessage);
        renderMessages();
        markSelectedRoomRead();
        break;
      case 'TextMessageDeleted':
        delete state.messages[data.messageId];
        renderMessages();
        break;
      case 'RoomCreated':
      case 'RoomUpdated':
        if (data.room) {
          noteRoom(data.room);
          renderRooms();
          if (!state.selectedRoomId) {
            selectRoom(data.room.roomId);
          }
        }
        break;
      case 'RoomDeleted':
        delete state.rooms[data.roomId];
        renderRooms();
        if (data.roomId === state.selectedRoomId) {
          var ids = sortedRoomIds();
          selectRoom(ids.length ? ids[0] : 0);
        }
        break;
    }
  }

  // A refused credential means the session is gone.
  function handleFailure(error) {
    if (error && (error.status === 401 || error.status === 400) && /Bearer|cookie/.test(error.message)) {
      showLogin();
    }
  }

  function onLogout() {
    MorvekApi.logout().then(function () { showLogin(); }, function () { showLogin(); });
  }

  document.addEventListener('DOMContentLoaded', function () {
    byId('login-form').addEventListener('submit', onLoginSubmit);
    byId('composer').addEventListener('submit', onComposerSubmit);
    byId('logout-button').addEventListener('click', onLogout);
    byId('rooms-button').addEventListener('click', function () {
      showRoomList(!byId('chat-page').classList.contains('rooms-open'));
    });
    checkSession();
  });
})();
